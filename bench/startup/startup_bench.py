#!/usr/bin/env python3
"""Start-up and menu figures of the real game, printed (not a test).

  bench/startup/startup_bench.py [--build build] [--runs 3] [--menu-frames 600]

- start to menu: wall time from the process start to the first interactive frame of the
  main menu (command 71, fade-in over, menu buttons shown), on a start after a restart
  from the options (the profile flag sends the game straight to the loading screen, so
  the fixed-length splash and logo ticks are not run at all). Headless, --fast.
- resident memory (VmRSS from /proc) while the menu is up.
- frame time of the menu scene with its butterflies: headless (software renderer) and,
  when an X display or xvfb-run is there, in a window (accelerated renderer if SDL has one).
Frame times come from the modification times of --dump files the game writes at chosen
frames; a dump costs well under a millisecond.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SAVE_INI = """[PROFILES]
ProfilesCount=1
ActualProfile=0

[GENERAL]
Fullscreen=0
VSync=0
Widescreen=0
CustomCursors=1
Options={options}
MusicVol=70
FxVol=80

[Profile_0]
Name=Bench
Progress=1
"""


def read_dump(path):
    info = {"sprites": {}}
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "frame":
                info["frame"] = int(words[1])
            elif words[0] == "command":
                info["command"] = int(words[1])
                info["done"] = words[5] == "1"
            elif words[0] == "intransition":
                info["intransition"] = words[1] == "1"
            elif words[0] == "sprite" and len(words) >= 8:
                info["sprites"][words[1]] = (int(words[6]), int(words[7]))
    return info


def menu_ready(info):
    button = info["sprites"].get("GuiMenu_MenuExit")
    return (info.get("command") == 71 and not info.get("intransition", True)
            and button is not None and button == (1, 255))


def write_save(kspack, folder, options):
    ini = os.path.join(folder, "profiles.ini")
    with open(ini, "w") as f:
        f.write(SAVE_INI.format(options=1 if options else 0))
    subprocess.run([kspack, "create", os.path.join(folder, "profiles.sav"), "--no-compress", "--encrypt",
                    "profiles.ini=" + ini], check=True, stdout=subprocess.DEVNULL)


def vm_rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def run_to_menu(game, kspack, work, frames, window, env):
    """One run: returns (seconds to menu, menu frame, VmRSS KiB at the menu, dump times)."""
    saves = os.path.join(work, "save")
    dumps = os.path.join(work, "dumps")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(saves)
    os.makedirs(dumps)
    write_save(kspack, saves, options=True)
    args = [game, "--fast", "--seed", "1", "--save-dir", saves, "--frames", str(frames)]
    if not window:
        args.insert(1, "--headless")
    for n in range(1, frames + 1):
        args += ["--dump", f"{dumps}/{n}.txt@{n}"]
    start = time.time()
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    rss = None
    ready_frame = None
    next_frame = 1
    while child.poll() is None:
        path = f"{dumps}/{next_frame}.txt"
        if os.path.exists(path) and os.path.exists(f"{dumps}/{next_frame + 1}.txt"):
            if ready_frame is None and menu_ready(read_dump(path)):
                ready_frame = next_frame
                rss = vm_rss_kib(child.pid)
            next_frame += 1
        else:
            time.sleep(0.0005)
    err = child.stderr.read().decode(errors="replace")
    if child.returncode != 0:
        raise RuntimeError(f"the game ended with status {child.returncode}: {err}")
    times = {}
    for n in range(1, frames + 1):
        path = f"{dumps}/{n}.txt"
        if os.path.exists(path):
            times[n] = os.stat(path).st_mtime_ns / 1e9
    if ready_frame is None:
        for n in sorted(times):
            if menu_ready(read_dump(f"{dumps}/{n}.txt")):
                ready_frame = n
                break
    if ready_frame is None:
        raise RuntimeError("the menu never became ready")
    times["start"] = start
    return times[ready_frame] - start, ready_frame, rss, times


def phases(times, ready_frame):
    """Start-up to the first frame, the longest single frame (the loading screen's image
    load), and the remaining frames up to the interactive menu, in ms."""
    first = (times[1] - times["start"]) * 1000.0
    gaps = [(times[n + 1] - times[n]) * 1000.0 for n in range(1, ready_frame) if n in times and n + 1 in times]
    longest = max(gaps) if gaps else 0.0
    return first, longest, sum(gaps) - longest


def frame_time_ms(times, first, last):
    gaps = [(times[n + 1] - times[n]) * 1000.0 for n in range(first, last) if n in times and n + 1 in times]
    gaps.sort()
    return statistics.mean(gaps), gaps[len(gaps) // 2], gaps[int(len(gaps) * 0.95)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--menu-frames", type=int, default=600)
    opts = parser.parse_args()
    game = os.path.abspath(os.path.join(opts.build, "game", "sentinel"))
    kspack = os.path.abspath(os.path.join(opts.build, "tools", "kspack"))
    for tool in (game, kspack):
        if not os.access(tool, os.X_OK):
            sys.exit(f"missing {tool}: build first")
    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    work = tempfile.mkdtemp(prefix="sentinel-startup-bench-")
    try:
        env = dict(os.environ)
        env["SDL_AUDIODRIVER"] = "dummy"
        headless_env = dict(env, SDL_VIDEODRIVER="dummy")
        starts, rss_values, menu_ms = [], [], []
        for i in range(opts.runs):
            seconds, frame, rss, times = run_to_menu(game, kspack, os.path.join(work, f"h{i}"), 300 + opts.menu_frames,
                                                     False, headless_env)
            starts.append(seconds * 1000.0)
            if rss:
                rss_values.append(rss)
            menu_ms.append(frame_time_ms(times, frame, frame + opts.menu_frames - 1))
            first, load, rest = phases(times, frame)
            print(f"headless run {i + 1}: start-up to frame 1 {first:.0f} ms, image load frame {load:.0f} ms, "
                  f"other {frame - 2} frames {rest:.0f} ms")
            print(f"headless run {i + 1}: menu interactive at frame {frame} after {seconds * 1000:.0f} ms; "
                  f"VmRSS {rss} KiB; menu frame mean {menu_ms[-1][0]:.2f} ms, median {menu_ms[-1][1]:.2f} ms, "
                  f"p95 {menu_ms[-1][2]:.2f} ms")
        print(f"start to interactive menu (headless, no splash/logo): median {statistics.median(starts):.0f} ms")
        if rss_values:
            print(f"resident memory at the menu: median {statistics.median(rss_values) / 1024:.1f} MiB")
        print(f"menu frame time, software renderer: median of means {statistics.median(m[0] for m in menu_ms):.2f} ms")

        display = os.environ.get("DISPLAY")
        if not display and shutil.which("xvfb-run") and not os.environ.get("SENTINEL_BENCH_IN_XVFB"):
            print("no display: the window figures follow under xvfb-run", flush=True)
            subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable, __file__, "--build",
                            opts.build, "--runs", "1", "--menu-frames", str(opts.menu_frames), "--window-only"],
                           env=dict(env, SENTINEL_BENCH_IN_XVFB="1"))
        elif display:
            window_figures(game, kspack, work, opts, env)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def window_figures(game, kspack, work, opts, env):
    env = {k: v for k, v in env.items() if k != "SDL_VIDEODRIVER"}
    seconds, frame, rss, times = run_to_menu(game, kspack, os.path.join(work, "w"), 300 + opts.menu_frames, True, env)
    mean, median, p95 = frame_time_ms(times, frame, frame + opts.menu_frames - 1)
    first, load, rest = phases(times, frame)
    print(f"window: start-up to frame 1 {first:.0f} ms, image load frame {load:.0f} ms, other frames {rest:.0f} ms")
    print(f"window ({os.environ.get('DISPLAY')}): menu interactive after {seconds * 1000:.0f} ms; VmRSS {rss} KiB; "
          f"menu frame mean {mean:.2f} ms, median {median:.2f} ms, p95 {p95:.2f} ms")


if __name__ == "__main__":
    if "--window-only" in sys.argv:
        sys.argv.remove("--window-only")
        parser = argparse.ArgumentParser()
        parser.add_argument("--build")
        parser.add_argument("--runs", type=int)
        parser.add_argument("--menu-frames", type=int)
        o = parser.parse_args()
        w = tempfile.mkdtemp(prefix="sentinel-startup-bench-w-")
        try:
            window_figures(os.path.abspath(os.path.join(o.build, "game", "sentinel")),
                           os.path.abspath(os.path.join(o.build, "tools", "kspack")), w, o, dict(os.environ))
        finally:
            shutil.rmtree(w, ignore_errors=True)
    else:
        main()
