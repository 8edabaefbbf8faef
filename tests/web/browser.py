"""Headless Chromium driven over the DevTools protocol: pages, real input events, screenshots."""
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

import websocket


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    """One Chromium with its own profile folder (kept across restarts when `profile` is given)."""

    def __init__(self, profile=None, webgl=True):
        self.owns_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="doorzone-chromium-")
        self.port = free_port()
        flags = ["--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                 "--disable-gpu-sandbox", "--autoplay-policy=user-gesture-required",
                 f"--remote-debugging-port={self.port}", f"--user-data-dir={self.profile}",
                 "--window-size=540,960"]
        if webgl:
            flags += ["--enable-unsafe-swiftshader", "--use-angle=swiftshader"]
        else:
            flags += ["--disable-webgl", "--disable-3d-apis"]
        self.process = subprocess.Popen(["chromium", *flags, "about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        while True:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=2) as r:
                    pages = [t for t in json.load(r) if t["type"] == "page"]
                if pages:
                    break
            except OSError:
                pass
            if time.time() > deadline:
                raise RuntimeError("Chromium did not start")
            time.sleep(0.2)
        self.ws = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=540, height=960, deviceScaleFactor=1,
                  mobile=False)
        # A touch screen, so the page receives the touches sent below as touch events.
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def wait_for(self, expression, timeout=60, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
                if value:
                    return value
            except RuntimeError:
                pass
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what or expression}")

    def console(self):
        """Texts logged by the page so far."""
        texts = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                texts.append(" ".join(str(a.get("value", "")) for a in e["params"]["args"]))
        return texts

    def drain(self):
        """Collects pending protocol events."""
        self.ws.settimeout(0.05)
        try:
            while True:
                self.events.append(json.loads(self.ws.recv()))
        except (websocket.WebSocketTimeoutException, TimeoutError):
            pass
        finally:
            self.ws.settimeout(60)

    def screenshot(self):
        """The viewport as PNG bytes."""
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])

    def click(self, x, y):
        # SDL takes the position from the last move; a press held over a few frames, as a hand's is.
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        time.sleep(0.1)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        time.sleep(0.15)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)

    def drag(self, x0, y0, x1, y1, steps=6, seconds=0.15):
        """The mouse's left button pressed at one point, moved, and released at another."""
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x0, y=y0)
        time.sleep(0.1)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x0, y=y0, button="left", clickCount=1)
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x0 + (x1 - x0) * i / steps,
                      y=y0 + (y1 - y0) * i / steps, button="left", buttons=1)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x1, y=y1, button="left", clickCount=1)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def swipe(self, x0, y0, x1, y1, steps=6, seconds=0.15):
        self.touch("touchStart", x0, y0)
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            self.touch("touchMove", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
        self.touch("touchEnd", x1, y1)

    def tap(self, x, y, hold=0.04):
        self.touch("touchStart", x, y)
        time.sleep(hold)
        self.touch("touchEnd", x, y)

    def key(self, key, code, key_code, hold=0.03):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=key_code,
                      nativeVirtualKeyCode=key_code)
            time.sleep(hold)

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        if self.owns_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
