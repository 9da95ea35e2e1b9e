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


def runs_of(commands, rounds, before=None):
    """Wall and processor seconds of every run of each named command, run in
    turns (A B C A B C ...) so that a machine that slows down slows each
    alike; `before` runs ahead of every run."""
    runs = {name: [] for name in commands}
    for _ in range(rounds):
        for name, command in commands.items():
            if before:
                before()
            runs[name].append(measure(command))
    return runs


def best_of(commands, rounds, before=None):
    """Best wall and processor seconds of each named command (see runs_of)."""
    return {name: best(figures) for name, figures in runs_of(commands, rounds, before).items()}


def best(figures):
    """The best wall and the best processor seconds of a command's runs."""
    return min(wall for wall, _ in figures), min(cpu for _, cpu in figures)


def median(figures):
    """The median wall and processor seconds of a command's runs."""
    walls = sorted(wall for wall, _ in figures)
    cpus = sorted(cpu for _, cpu in figures)
    middle = len(figures) // 2
    if len(figures) % 2:
        return walls[middle], cpus[middle]
    return (walls[middle - 1] + walls[middle]) / 2, (cpus[middle - 1] + cpus[middle]) / 2
