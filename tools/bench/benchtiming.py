"""Timing helpers shared by the benchmark scripts of this folder."""
import os
import subprocess
import time


def measure(command):
    """Wall seconds and processor seconds (all threads) of one run."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    return wall, usage.ru_utime + usage.ru_stime


def peak_kib(command):
    """Peak resident size in KiB, through GNU time: a child's own rusage would
    count the memory of the calling script, which it was forked from."""
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    return int(result.stderr.strip().split("\n")[-1])


def best_of(commands, rounds, before=None):
    """Best wall and processor seconds of each named command, run in turns
    (A B C A B C ...) so that a machine that slows down slows each alike;
    `before` runs ahead of every run."""
    best = {name: (float("inf"), float("inf")) for name in commands}
    for _ in range(rounds):
        for name, command in commands.items():
            if before:
                before()
            wall, cpu = measure(command)
            old = best[name]
            best[name] = (min(old[0], wall), min(old[1], cpu))
    return best
