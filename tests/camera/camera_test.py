"""obturon3-report --camera against PTP/IP cameras these tests start on
loopback addresses, reached through the real libgphoto2.

    python3 camera_test.py REPORT_TOOL PHOTOS_FOLDER FIRST_ADDRESS [unittest options]

Each camera takes its own address (127.0.36.FIRST_ADDRESS and up), since
libgphoto2 opens the event connection on port 15740 whatever the port.
"""
import itertools
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import camera_photos  # noqa: E402
import ptpip_camera  # noqa: E402

REPORT, PHOTOS, FIRST = None, None, 10

# The operations that list and read, and nothing else.
READ_ONLY = {0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1007, 0x1008, 0x1014, 0x1015,
             0x101B}

# Every fault ends within this many seconds: libgphoto2 waits about 2.5 s for
# a reply and tries again; the tool gives a camera 10 s of silence.
FAULT_LIMIT = 15


def french(number):
    """12 345 as the French texts write it, a no-break space between thousands."""
    return f"{number:,}".replace(",", "\u00a0")


class CameraCase(unittest.TestCase):
    addresses = None

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="obturon3-camera-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.cameras = []

    def photo(self, name, data=None, fixture=None):
        path = os.path.join(self.folder, name)
        if fixture is not None:
            shutil.copyfile(os.path.join(PHOTOS, fixture), path)
        else:
            with open(path, "wb") as out:
                out.write(data)
        return path

    def camera(self, photos=(), **config):
        config.setdefault("manufacturer", "Nikon Corporation")
        config.setdefault("model", "NIKON D750")
        config.setdefault("serial", "3001234")
        config["address"] = f"127.0.36.{next(CameraCase.addresses)}"
        config["photos"] = [{"path": p, "name": n, "date": d} for p, n, d in photos]
        camera = ptpip_camera.Camera(config).start()
        self.addCleanup(camera.stop)
        self.cameras.append(camera)
        return camera

    def report(self, *arguments, timeout=60):
        started = time.monotonic()
        run = subprocess.run([REPORT, *arguments], capture_output=True, timeout=timeout)
        return (run.returncode, run.stdout.decode(), run.stderr.decode(),
                time.monotonic() - started)

    def read(self, camera, *options):
        return self.report("--camera", "ptpip:" + camera.address, *options)

    def file_record(self, path, file_on_camera):
        """The record --json gives for the photo as a file, named as on the camera."""
        code, out, _, _ = self.report("--json", path)
        record = json.loads(out)
        record["file"] = file_on_camera
        return record

    def assert_read_only(self, camera, session_closed=True):
        codes = camera.operation_codes()
        self.assertTrue(set(codes) <= READ_ONLY,
                        [hex(c) for c in codes if c not in READ_ONLY])
        self.assertNotIn(0x1009, codes)  # never a whole file
        if session_closed:
            self.assertEqual(codes[-1], 0x1003)


class Readings(CameraCase):
    def test_canon_counter_property_beside_its_newest_photo(self):
        older = self.photo("older.jpg", fixture="canon-eos-digital-rebel.jpg")
        newest = self.photo("newest.jpg", fixture="canon-eos-1d-mark-iii.jpg")
        photo_count = json.loads(self.report("--json", newest)[1])["exif"]["shutterCount"]
        # The newest by capture date, not by name.
        camera = self.camera([(newest, "IMG_0001.JPG", "20240105T101010"),
                              (older, "IMG_0002.JPG", "20240101T090000")],
                             manufacturer="Canon Inc.", model="Canon EOS-1D Mark III",
                             serial="0123456789", vendor=11,
                             properties={"0xD1AC": photo_count + 58}, folder="100CANON")
        code, out, err, _ = self.read(camera, "--json")
        self.assertEqual((code, err), (0, ""))
        on_camera = "/store_00010001/DCIM/100CANON/IMG_0001.JPG"
        self.assertEqual(json.loads(out), {
            "camera": {"make": "Canon Inc.", "model": "Canon EOS-1D Mark III",
                       "serialNumber": "0123456789", "port": "ptpip:" + camera.address},
            "shutterCount": photo_count + 58, "shutterCountFrom": "property",
            "property": "0xD1AC", "newestPhoto": self.file_record(newest, on_camera),
            "ratedShutterCycles": None, "ratedShutterSource": None, "wearPercent": None})
        self.assertEqual(out.count("\n"), 1)
        self.assert_read_only(camera)
        self.assertIn(0xD1AC, [p[0] for c, p in camera.operations if c == 0x1014])

        code, out, _, _ = self.read(camera)
        self.assertEqual(code, 0)
        self.assertIn(f"L'appareil a compté {french(photo_count + 58)} déclenchements (son "
                      "compteur, propriété 0xD1AC).", out)
        self.assertIn(f"Sa dernière photo donne {french(photo_count)} : 58 déclenchements "
                      "depuis.", out)
        self.assertIn("Dernière photo de la carte : " + on_camera, out)

    def test_a_photo_ahead_of_the_counter_is_said_so(self):
        newest = self.photo("newest.jpg", fixture="canon-eos-1d-mark-iii.jpg")
        camera = self.camera([(newest, "IMG_0001.JPG", "20240105T101010")],
                             manufacturer="Canon Inc.", model="Canon EOS-1D Mark III",
                             vendor=11, properties={"0xD1AC": 0})
        code, out, _, _ = self.read(camera)
        self.assertEqual(code, 0)
        self.assertIn("ATTENTION : sa dernière photo donne", out)
        self.assertIn("plus que le compteur de l'appareil", out)
        self.assertEqual(json.loads(self.read(camera, "--json")[1])["shutterCount"], 0)

    def test_nikon_and_sony_give_their_newest_photos_count(self):
        big = 3 << 20  # a camera's photo: the reading takes its start only
        cases = [
            ("Nikon Corporation", "NIKON D750", 10, "DSC_0002.JPG",
             camera_photos.nikon_jpeg("NIKON D750", "3001234", "2024:05:06 07:08:09", 54321),
             camera_photos.nikon_jpeg("NIKON D750", "3001234", "2024:05:01 07:08:09", 54000),
             54321, 150000, 36.2),
            ("Sony Corporation", "ILCE-7M3", 0x11, "DSC00002.JPG",
             camera_photos.sony_jpeg("ILCE-7M3", "2024:05:06 07:08:09", 12345),
             camera_photos.sony_jpeg("ILCE-7M3", "2024:05:01 07:08:09", 12000),
             12345, None, None),
        ]
        for make, model, vendor, name, newest_bytes, older_bytes, count, rated, wear in cases:
            with self.subTest(make):
                newest = self.photo(f"{vendor}-newest.jpg", camera_photos.with_tail(newest_bytes, big))
                older = self.photo(f"{vendor}-older.jpg", older_bytes)
                camera = self.camera([(older, "DSC_0001.JPG", "20240501T070809"),
                                      (newest, name, "20240506T070809")],
                                     manufacturer=make, model=model, vendor=vendor)
                code, out, err, _ = self.read(camera, "--json")
                self.assertEqual((code, err), (0, ""))
                record = json.loads(out)
                on_camera = "/store_00010001/DCIM/100PHOTO/" + name
                self.assertEqual(record["shutterCount"], count)
                self.assertEqual(record["shutterCountFrom"], "photo")
                self.assertIsNone(record["property"])
                self.assertEqual(record["newestPhoto"], self.file_record(newest, on_camera))
                self.assertEqual((record["ratedShutterCycles"], record["wearPercent"]),
                                 (rated, wear))
                self.assert_read_only(camera)
                # Only the photo's start crossed: never the whole file, nothing of the older.
                self.assertLess(sum(camera.bytes_sent.values()), (1 << 20) + 65536)
                self.assertEqual(list(camera.bytes_sent), [4])

                code, out, _, _ = self.read(camera)
                self.assertIn(f"L'appareil a compté {french(count)} déclenchements à sa "
                              "dernière photo", out)

    def test_a_camera_with_neither_counter_nor_count_in_its_photos(self):
        photo = self.photo("e1.jpg", fixture="olympus-e1.jpg")
        for photos, sentence in (([(photo, "P1010001.JPG", "20240101T000000")],
                                  "sa dernière photo n'en contient pas"),
                                 ([], "sa carte ne contient aucune photo")):
            with self.subTest(photos=len(photos)):
                camera = self.camera(photos, manufacturer="OLYMPUS IMAGING CORP.",
                                     model="E-1", serial="")
                code, out, err, _ = self.read(camera, "--json")
                self.assertEqual((code, err), (1, ""))
                record = json.loads(out)
                self.assertEqual((record["shutterCount"], record["shutterCountFrom"],
                                  record["property"]), (None, None, None))
                self.assertEqual(record["newestPhoto"] is None, not photos)
                self.assert_read_only(camera)
                code, out, _, _ = self.read(camera)
                self.assertEqual(code, 1)
                self.assertIn("Nombre de déclenchements absent : l'appareil n'expose pas de "
                              "compteur lisible et " + sentence, out)

    def test_a_canon_without_the_property_is_read_from_its_photo_or_not_at_all(self):
        camera = self.camera([], manufacturer="Canon Inc.", model="Canon EOS R5", vendor=11)
        record = json.loads(self.read(camera, "--json")[1])
        self.assertEqual((record["shutterCount"], record["property"]), (None, None))


class Faults(CameraCase):
    def fault(self, fault, words, **config):
        photo = self.photo("d750.jpg", camera_photos.with_tail(
            camera_photos.nikon_jpeg("NIKON D750", "3001234", "2024:05:06 07:08:09", 54321),
            1 << 20))
        camera = self.camera([(photo, "DSC_0001.JPG", "20240506T070809")], fault=fault,
                             **config)
        code, out, err, seconds = self.read(camera, "--json")
        self.assertEqual(code, 2, err)
        if fault != "no-partial":
            self.assertEqual(out, "")
        self.assertIn(words, err)
        self.assertIn("ptpip:" + camera.address, err)
        self.assertLess(seconds, FAULT_LIMIT)
        self.assert_read_only(camera, session_closed=False)
        return err

    def test_a_camera_that_refuses_ptp(self):
        for fault in ("refuse", "busy"):
            with self.subTest(fault):
                self.fault(fault, "refuse la connexion PTP")

    def test_a_camera_held_by_another_program(self):
        err = self.fault("session-busy", "est occupé par un autre programme")
        self.assertIn("gvfs-gphoto2-volume-monitor", err)
        self.assertIn("gio mount -s gphoto2", err)

    def test_a_reading_cut_short(self):
        for fault in ("drop-read", "endless-handles"):
            with self.subTest(fault):
                self.fault(fault, "s'est interrompue")

    def test_replies_that_never_come(self):
        for fault in ("silent-init", "silent-handles", "silent-read", "long-info"):
            with self.subTest(fault):
                self.fault(fault, "ne répond pas")

    def test_a_reply_longer_than_asked(self):
        self.fault("partial-overrun", "a envoyé des réponses incohérentes")

    def test_a_camera_that_cannot_send_part_of_a_file(self):
        # Its photo is never downloaded whole: its counter still comes, without the photo.
        self.fault("no-partial", "ne sait pas envoyer une partie d'un fichier",
                   manufacturer="Canon Inc.", model="Canon EOS 5D Mark III", vendor=11,
                   properties={"0xD1AC": 4242})
        record = json.loads(self.read(self.cameras[-1], "--json")[1])
        self.assertEqual((record["shutterCount"], record["property"], record["newestPhoto"]),
                         (4242, "0xD1AC", None))

    def test_no_camera(self):
        address = f"127.0.36.{next(CameraCase.addresses)}"  # nothing listens there
        code, out, err, seconds = self.report("--camera", "ptpip:" + address)
        self.assertEqual((code, out), (2, ""))
        self.assertIn("aucun appareil photo ne répond (ptpip:" + address + ")", err)
        self.assertLess(seconds, FAULT_LIMIT)
        # These machines have no USB: nothing is detected there.
        code, out, err, _ = self.report("--camera", "--json")
        self.assertEqual((code, out), (2, ""))
        self.assertIn("aucun appareil photo trouvé sur les ports USB", err)
        code, _, err, _ = self.report("--camera", "nothing:here")
        self.assertEqual(code, 2)
        self.assertIn("port inconnu (nothing:here)", err)

    def test_the_command_line(self):
        for arguments in (("--camera", "--csv"), ("--camera", "x.jpg", "y.jpg"),
                          ("--camera", "--bodies"), ("--camera", "-r")):
            with self.subTest(arguments):
                code, out, err, _ = self.report(*arguments)
                self.assertEqual((code, out), (2, ""))
                self.assertIn("l'option --camera ne va qu'avec --json", err)


if __name__ == "__main__":
    REPORT, PHOTOS, FIRST = sys.argv[1], sys.argv[2], int(sys.argv[3])
    CameraCase.addresses = itertools.count(FIRST)
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:])
