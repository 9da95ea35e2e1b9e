"""A small client of Firefox's Marionette protocol (JSON over TCP), enough
to drive the page as the tests do: Debian has no geckodriver.
Messages are "LENGTH:JSON"; a command is [0, id, name, parameters], its
answer [1, id, error, result]."""
import json
import os
import socket
import subprocess
import time

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class MarionetteError(Exception):
    pass


class Element:
    def __init__(self, client, reference):
        self.client = client
        self.reference = reference

    def send_keys(self, text):
        self.client.command("WebDriver:ElementSendKeys", {"id": self.reference, "text": text})

    def click(self):
        self.client.command("WebDriver:ElementClick", {"id": self.reference})

    @property
    def text(self):
        return self.client.command("WebDriver:GetElementText", {"id": self.reference})["value"]

    def get_dom_attribute(self, name):
        return self.client.execute_script("return arguments[0].getAttribute(arguments[1])",
                                          self, name)


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Firefox:
    """Firefox ESR, headless, with a fresh profile in `folder` and the
    network cut off, driven through Marionette."""

    def __init__(self, folder, binary="/usr/bin/firefox-esr", language="fr", width=1280, height=900):
        self.profile = os.path.join(folder, "firefox-profile")
        os.makedirs(self.profile, exist_ok=True)
        port = _free_port()
        prefs = {
            "marionette.port": port,
            "network.dns.disableIPv6": True,
            "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True,
            "browser.safebrowsing.malware.enabled": False,
            "browser.safebrowsing.phishing.enabled": False,
            "extensions.update.enabled": False,
            "network.captive-portal-service.enabled": False,
            "network.connectivity-service.enabled": False,
            "intl.accept_languages": language,
            "intl.locale.requested": language,
            "browser.download.folderList": 2,
            "browser.download.dir": os.path.join(folder, "downloads"),
        }
        with open(os.path.join(self.profile, "user.js"), "w") as out:
            for key, value in prefs.items():
                out.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            [binary, "--marionette", "--headless", "--no-remote", "-profile", self.profile,
             f"--width={width}", f"--height={height}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=dict(os.environ, MOZ_HEADLESS="1", MOZ_CRASHREPORTER_DISABLE="1"))
        self.socket = None
        deadline = time.monotonic() + 60
        while self.socket is None:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=300)
            except OSError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    self.quit()
                    raise MarionetteError("Firefox's Marionette did not answer")
                time.sleep(0.2)
        self.buffer = b""
        self.next_id = 1
        self._read()  # the server's greeting
        self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {
            "acceptInsecureCerts": False, "timeouts": {"script": 300000}}}})

    def _read(self):
        while b":" not in self.buffer:
            self._receive()
        length, rest = self.buffer.split(b":", 1)
        length = int(length)
        while len(rest) < length:
            self.buffer = b"%d:" % length + rest
            self._receive()
            length_text, rest = self.buffer.split(b":", 1)
        self.buffer = rest[length:]
        return json.loads(rest[:length])

    def _receive(self):
        chunk = self.socket.recv(1 << 16)
        if not chunk:
            raise MarionetteError("Marionette closed the connection")
        self.buffer += chunk

    def command(self, name, parameters=None):
        message_id = self.next_id
        self.next_id += 1
        data = json.dumps([0, message_id, name, parameters or {}]).encode()
        self.socket.sendall(b"%d:" % len(data) + data)
        while True:
            answer = self._read()
            if answer[0] == 1 and answer[1] == message_id:
                break
        if answer[2]:
            raise MarionetteError(f"{name}: {answer[2]}")
        return answer[3]

    def _wrap(self, value):
        if isinstance(value, Element):
            return {ELEMENT: value.reference}
        if isinstance(value, list):
            return [self._wrap(item) for item in value]
        return value

    def _unwrap(self, value):
        if isinstance(value, dict) and ELEMENT in value:
            return Element(self, value[ELEMENT])
        if isinstance(value, list):
            return [self._unwrap(item) for item in value]
        return value

    def get(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def execute_script(self, script, *arguments):
        result = self.command("WebDriver:ExecuteScript",
                              {"script": script, "args": self._wrap(list(arguments))})
        return self._unwrap(result["value"])

    def execute_async_script(self, script, *arguments):
        result = self.command("WebDriver:ExecuteAsyncScript",
                              {"script": script, "args": self._wrap(list(arguments))})
        return self._unwrap(result["value"])

    def find_element(self, using, value):
        found = self.command("WebDriver:FindElement", {"using": using, "value": value})
        return Element(self, found["value"][ELEMENT])

    def quit(self):
        try:
            if self.socket:
                self.command("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (MarionetteError, OSError):
            pass
        finally:
            if self.socket:
                self.socket.close()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
