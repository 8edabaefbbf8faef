#!/usr/bin/env python3
"""The browser suite: the served site in headless Chromium, driven with real input events.

    suite.py --site DIR CASE      (CASE: one of the functions named in CASES)
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, free_port  # noqa: E402
import png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STORAGE = "/home/web_user/.local/share/doorzone"
PLAY = (270, 620)


class Server:
    def __init__(self, site):
        self.site, self.port, self.process = site, free_port(), None
        self.start()

    def start(self):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "scripts", "web-serve"), self.site, "--port", str(self.port)],
            stdout=subprocess.PIPE)
        self.process.stdout.readline()

    def stop(self):
        self.process.terminate()
        self.process.wait()

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/{query}"


def started(browser, timeout=60):
    browser.wait_for("window.doorzone && window.doorzone.stage !== 'loading'", timeout, "the game to start")
    state = browser.evaluate("window.doorzone")
    assert state["stage"] == "running", f"the page failed: {state}"


def logged(browser, text, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        browser.drain()
        if any(text in line for line in browser.console()):
            return
        time.sleep(0.2)
    raise AssertionError(f"never logged: {text!r}; last lines: {browser.console()[-8:]}")


def pixel(shot, x, y):
    return shot[2][y][x]


def yellowish(rgb):
    r, g, b = rgb
    return r > 200 and 150 < g < 220 and b < 110


def press_play(browser):
    # The menu takes its clicks once the black screen between scenes has gone: press until the game loads.
    for _ in range(40):
        browser.click(*PLAY)
        try:
            logged(browser, "MainMenu -> Game", timeout=0.5)
            return
        except AssertionError:
            time.sleep(0.3)
    raise AssertionError("Play never started a level")


RIDE = (270, 818)


def ride(browser, from_menu=True):
    """Into a running ride: Play (from the menu), then the ready window's RIDE!."""
    if from_menu:
        press_play(browser)
    deadline = time.time() + 60
    while not yellowish(pixel(png.decode(browser.screenshot()), *RIDE)):
        assert time.time() < deadline, "the ready window never showed"
        time.sleep(0.3)
    while yellowish(pixel(png.decode(browser.screenshot()), *RIDE)):
        assert time.time() < deadline, "RIDE! never started the ride"
        browser.click(*RIDE)
        time.sleep(0.5)


def changed(a, b):
    """Share of pixels that differ noticeably."""
    total = diff = 0
    for ra, rb in zip(a, b):
        for pa, pb in zip(ra, rb):
            total += 1
            diff += sum(abs(u - v) for u, v in zip(pa, pb)) > 60
    return diff / max(total, 1)


def case_splash_then_menu(site):
    server, browser = Server(site), Browser()
    try:
        browser.navigate(server.url("?nosw"))
        browser.wait_for("window.doorzone && window.doorzone.firstFrameMs !== null", 60, "the first frame")
        splash = png.decode(browser.screenshot())
        assert png.distinct_colours(splash[2]) >= 4, "the first frame is blank"
        logged(browser, "SplashScene -> MainMenu")
        deadline = time.time() + 30
        while not yellowish(pixel(png.decode(browser.screenshot()), *PLAY)):
            assert time.time() < deadline, "the menu's Play button never showed"
            time.sleep(0.3)
        menu = png.decode(browser.screenshot())
        assert png.distinct_colours(menu[2]) >= 8
        assert not yellowish(pixel(splash, *PLAY)) or changed(splash[2], menu[2]) > 0.01
    finally:
        browser.close()
        server.stop()


def case_play_by_click(site):
    server, browser = Server(site), Browser()
    try:
        browser.navigate(server.url("?nosw&seed=7"))
        started(browser)
        ride(browser)
        shot = png.decode(browser.screenshot())
        assert png.distinct_colours(shot[2]) >= 12, "the ride does not draw"
    finally:
        browser.close()
        server.stop()


def rider_x(shot):
    """Mean x of the rider's yellow helmet in the lower half of the picture."""
    xs = [x for y in range(520, 800, 4) for x in range(0, 540, 2)
          if shot[2][y][x][0] > 220 and shot[2][y][x][1] > 190 and shot[2][y][x][2] < 80]
    assert xs, "the rider is not in the picture"
    return sum(xs) / len(xs)


def speed_bar(shot):
    """How far the HUD's speed bar is filled, in pixels of its row."""
    return sum(yellowish(pixel(shot, x, 123)) for x in range(27, 178))


def rolling(browser):
    """Waits until the ride rolls (sides change only after the start's camera move); the last screenshot."""
    deadline = time.time() + 30
    start = png.decode(browser.screenshot())
    while True:
        time.sleep(0.3)
        now = png.decode(browser.screenshot())
        # The road left of the rider, below the hints.
        if changed([r[:380] for r in start[2][560:960]], [r[:380] for r in now[2][560:960]]) > 0.02:
            return now
        assert time.time() < deadline, "the ride never rolled"
        start = now


def on_side(browser, left, what, timeout=10):
    deadline = time.time() + timeout
    while (rider_x(png.decode(browser.screenshot())) < 270) != left:
        assert time.time() < deadline, what
        time.sleep(0.3)


def case_touch_swipe_and_taps(site):
    """Real touch events steer and pedal: a swipe changes side, taps raise the HUD's speed."""
    server, browser = Server(site), Browser()
    try:
        browser.navigate(server.url("?nosw&seed=7"))
        started(browser)
        ride(browser)
        now = rolling(browser)
        assert rider_x(now) > 300, "the ride starts on the right"
        browser.swipe(400, 700, 200, 700)
        on_side(browser, True, "a swipe to the left did not change side")
        before = png.decode(browser.screenshot())
        # Riding alone keeps the speed. On a loaded machine frames are long and a tap adds less, so taps go
        # on (as a player's would) until the HUD shows a rise.
        deadline = time.time() + 30
        while True:
            for _ in range(5):
                browser.tap(270, 700, hold=0.1)
                time.sleep(0.12)
            after = png.decode(browser.screenshot())
            if speed_bar(after) > speed_bar(before) + 3:
                break
            assert time.time() < deadline, "taps did not raise the speed"
        digits = [row[100:165] for row in before[2][50:90]], [row[100:165] for row in after[2][50:90]]
        assert changed(*digits) > 0.02, "the HUD's speed figure did not change"
        browser.drain()
        assert not any("inside a frame" in line or "Run ended" in line for line in browser.console()), \
            "touches stopped the game"
    finally:
        browser.close()
        server.stop()


def case_mouse_drag_and_keys_steer(site):
    """A mouse drag and the arrow keys change side, as a desktop player steers."""
    server, browser = Server(site), Browser()
    try:
        # A level past the first has no hints that pause the ride.
        browser.navigate(server.url("?nosw&mute&seed=7&level=2"))
        started(browser)
        ride(browser, from_menu=False)
        assert rider_x(rolling(browser)) > 300, "the ride starts on the right"
        browser.drag(400, 700, 200, 700)
        on_side(browser, True, "a mouse drag to the left did not change side")
        browser.key("ArrowRight", "ArrowRight", 39, hold=0.1)
        on_side(browser, False, "the right arrow key did not change side")
        browser.key("a", "KeyA", 65, hold=0.1)
        on_side(browser, True, "the A key did not change side")
        browser.drain()
        assert not any("inside a frame" in line or "Run ended" in line for line in browser.console()), \
            "steering stopped the game"
    finally:
        browser.close()
        server.stop()


def case_autoplay_wins(site):
    server, browser = Server(site), Browser()
    try:
        browser.navigate(server.url("?nosw&autoplay&level=1&seed=3"))
        started(browser)
        logged(browser, "[AutoPlayer] Won; next level", timeout=240)
    finally:
        browser.close()
        server.stop()


def stored_files(browser):
    return browser.evaluate(f"""(() => {{
        const out = {{}};
        const walk = (dir) => {{
            for (const name of FS.readdir(dir)) {{
                if (name === '.' || name === '..') continue;
                const path = dir + '/' + name;
                if (FS.isDir(FS.stat(path).mode)) walk(path);
                else out[path] = Array.from(FS.readFile(path)).join(',');
            }}
        }};
        walk('{STORAGE}');
        return out;
    }})()""")


def case_saves_survive_reload_and_restart(site):
    """Progress a won level stored, kept over a reload and over the browser's restart."""
    server = Server(site)
    profile = tempfile.mkdtemp(prefix="doorzone-profile-")
    try:
        browser = Browser(profile=profile)
        try:
            browser.navigate(server.url("?nosw&autoplay&level=1&seed=3"))
            started(browser)
            logged(browser, "[AutoPlayer] Won; next level", timeout=240)
            browser.wait_for("window.doorzone.synced > 0", 30, "the saves to reach IndexedDB")
            time.sleep(2)
            saved = stored_files(browser)
            assert saved, "nothing was stored"
            browser.events.clear()
            browser.navigate(server.url("?nosw&mute"))
            started(browser)
            time.sleep(2)
            reloaded = stored_files(browser)
            for path, data in saved.items():
                assert reloaded.get(path) == data, f"{path} changed or vanished over a reload"
        finally:
            browser.close()
        browser = Browser(profile=profile)
        try:
            browser.navigate(server.url("?nosw&mute"))
            started(browser)
            time.sleep(1)
            after = stored_files(browser)
            assert after == reloaded, "the browser's restart lost what was stored"
        finally:
            browser.close()
    finally:
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)


def stored_text(browser, name):
    for path, data in stored_files(browser).items():
        if path.endswith("/" + name):
            return bytes(int(b) for b in data.split(",") if b).decode()
    return None


SAVE_GAME = (270, 460)


def case_saved_level_survives_restart_and_plays(site):
    """A level saved from the in-game menu is there after the browser's restart, and is played and won."""
    server = Server(site)
    profile = tempfile.mkdtemp(prefix="doorzone-profile-")
    try:
        browser = Browser(profile=profile)
        try:
            browser.navigate(server.url("?nosw&mute&autoplay&level=3&seed=3"))
            started(browser)
            logged(browser, "spawned by frame")
            rolling(browser)
            synced = browser.evaluate("window.doorzone.synced")
            deadline = time.time() + 60
            while True:
                assert time.time() < deadline, "the in-game menu never saved the level"
                shot = png.decode(browser.screenshot())
                r, g, b = pixel(shot, *SAVE_GAME)
                if b > 200 and r < 140:  # SAVE GAME's face: the menu is open
                    browser.click(*SAVE_GAME)
                    time.sleep(1)
                else:
                    browser.key("Escape", "Escape", 27, hold=0.1)
                    time.sleep(1)
                saved = stored_text(browser, "gameState")
                if saved and '"Player"' in saved:
                    break
            browser.wait_for(f"window.doorzone.synced > {synced} && !window.doorzone.syncing", 30,
                             "the save to reach IndexedDB")
        finally:
            browser.close()
        browser = Browser(profile=profile)
        try:
            browser.navigate(server.url("?nosw&mute&autoplay&seed=3"))
            started(browser)
            assert stored_text(browser, "gameState") == saved, "the browser's restart lost the saved level"
            # The bot plays the level the game starts, the restored one; its win removes the snapshot.
            logged(browser, "[AutoPlayer] Won; next level", timeout=240)
            assert '"Player"' not in (stored_text(browser, "gameState") or ""), "the won level is still stored"
        finally:
            browser.close()
    finally:
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)


def case_sound_after_first_gesture(site):
    server, browser = Server(site), Browser()
    try:
        browser.navigate(server.url("?nosw"))
        started(browser)
        time.sleep(1)
        browser.click(270, 900)
        browser.wait_for("Module.SDL2 && Module.SDL2.audioContext && "
                         "Module.SDL2.audioContext.state === 'running'", 20, "the audio context to run")
        t0 = browser.evaluate("Module.SDL2.audioContext.currentTime")
        time.sleep(1)
        assert browser.evaluate("Module.SDL2.audioContext.currentTime") > t0 + 0.5, "the audio clock stands still"
        assert browser.evaluate("!!(Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode)"), "nothing feeds the output"
    finally:
        browser.close()
        server.stop()


def case_no_webgl2_shows_message(site):
    server, browser = Server(site), Browser(webgl=False)
    try:
        browser.navigate(server.url("?nosw"))
        browser.wait_for("window.doorzone && window.doorzone.stage === 'failed'", 30, "the message")
        text = browser.evaluate("document.getElementById('message').hidden ? '' : "
                                "document.getElementById('message').textContent")
        assert "WebGL 2" in text, text
    finally:
        browser.close()
        server.stop()


def case_offline_after_first_visit(site):
    server, browser = Server(site), Browser()
    try:
        browser.navigate(server.url())
        started(browser)
        browser.wait_for("navigator.serviceWorker.controller !== null || "
                         "navigator.serviceWorker.ready.then(() => true)", 30, "the service worker")
        browser.wait_for("caches.open('doorzone-v1').then(c => c.keys()).then(k => k.length >= 10)", 60,
                         "the site in the cache")
        server.stop()
        browser.navigate(server.url())
        started(browser)
    finally:
        browser.close()
        if server.process.poll() is None:
            server.stop()


CASES = {name[5:]: fn for name, fn in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web", "site"))
    parser.add_argument("case", choices=sorted(CASES))
    options = parser.parse_args()
    CASES[options.case](os.path.abspath(options.site))
    print(f"web suite: {options.case} passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

