"""Time from command to answer of obturon3-report --camera against gphoto2
--get-config of the camera's counter, on the same PTP/IP camera (the tests'
responder, on a loopback address), in turns.

    python3 tools/bench/camera_speed.py REPORT_TOOL [ROUNDS] [PHOTOS]

Finding the newest photo needs each object's info (its name and capture
date): gphoto2 pays the same to list the card, printed beside for reference.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(root, "tests", "camera"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchtiming  # noqa: E402
import camera_photos  # noqa: E402
import ptpip_camera  # noqa: E402

GOAL = 1.2


def main():
    report = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 50
    folder = tempfile.mkdtemp(prefix="obturon3-camera-bench-")
    try:
        photos = []
        for shot in range(count):  # a card of camera-sized photos
            path = os.path.join(folder, f"{shot}.jpg")
            with open(path, "wb") as out:
                out.write(camera_photos.with_tail(camera_photos.nikon_jpeg(
                    "NIKON D750", "3001234", f"2024:05:06 07:{shot // 60:02}:{shot % 60:02}",
                    1000 + shot), 6 << 20))
            photos.append({"path": path, "name": f"IMG_{shot:04}.JPG",
                           "date": f"20240506T07{shot // 60:02}{shot % 60:02}"})
        address = "127.0.36.250"
        config = {"address": address, "manufacturer": "Canon Inc.",
                  "model": "Canon EOS 5D Mark III", "serial": "0123456789", "vendor": 11,
                  "properties": {"0xD1AC": 4242}, "photos": photos, "folder": "100CANON"}
        commands = {
            "obturon3-report --camera --json": [report, "--camera", "ptpip:" + address, "--json"],
            "gphoto2 --get-config d1ac": ["gphoto2", "--port", "ptpip:" + address, "--camera",
                                          "PTP/IP Camera", "--get-config", "/main/other/d1ac"],
            # The same work as ours but the photo's read: the counter and the
            # card's listing, which needs each object's info (name, date).
            "gphoto2 --get-config d1ac -L": ["gphoto2", "--port", "ptpip:" + address, "--camera",
                                             "PTP/IP Camera", "--get-config", "/main/other/d1ac",
                                             "--list-files"],
        }
        with ptpip_camera.Camera(config):
            for command in commands.values():  # both warm, both working
                result = subprocess.run(command, capture_output=True, text=True, timeout=60)
                assert result.returncode == 0 and "4242" in result.stdout, result
            runs = benchtiming.runs_of(commands, rounds)
        print(f"PTP/IP camera on {address}: Canon with 0xD1AC, {count} photos of 6 MiB, "
              f"{rounds} runs each in turns")
        medians = {}
        for name, times in runs.items():
            walls = [wall for wall, _ in times]
            medians[name] = statistics.median(walls)
            print(f"  {name:36} median {medians[name] * 1000:7.1f} ms, best "
                  f"{min(walls) * 1000:7.1f} ms, processor {statistics.median(c for _, c in times) * 1000:6.1f} ms")
        ours, theirs, listing = medians.values()
        print(f"  ratio to --get-config {ours / theirs:.2f} (goal: within {GOAL}); "
              f"to --get-config with the card's listing {ours / listing:.2f}")
    finally:
        shutil.rmtree(folder, True)


if __name__ == "__main__":
    main()
