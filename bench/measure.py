#!/usr/bin/env python3
"""What the game costs as whole processes and in its benchmarks, each figure beside its floor
(the least a program doing that job can cost, measured in the same run) and its target.

    python3 bench/measure.py [BUILD_DIR]      # default build/release; needs Xvfb for the window figures

Whole processes, runs interleaved with their floor (bench/bare_sdl):
- a still screen in a real window: processor share over 10 s on the main menu and on a level,
  read from /proc, against a bare window that waits for events;
- start-up to the first frame of the main menu, headless and in a window, against a bare SDL
  program that opens the same kind of display and presents one cleared frame;
- peak memory over 200 levels played headless, against a bare SDL program that presents one frame offscreen.
From the benchmarks (their own floors, in the same run): frames of play, the cross-fade between
levels, start-up to the menu and to the level's content, headless and in a window
(bench/frame_bench), and the content tables (bench/content_bench).
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
GAME = os.path.join(BUILD, "app", "vantorflick")
BARE = os.path.join(BUILD, "bench", "bare_sdl")
RUNS = 5
IDLE_SECONDS = 10.0
TICKS = os.sysconf("SC_CLK_TCK")

rows = []


def row(figure, value, floor, unit, target, met):
    rows.append((figure, value, floor, unit, target, met))
    print(f"  {figure}: {value:.3g} {unit} (floor {floor:.3g} {unit}) target {target}: {'met' if met else 'NOT MET'}",
          flush=True)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime and stime of every thread


def fresh_dir():
    return tempfile.mkdtemp(prefix="vf-measure-")


def idle_share(command, settle, env):
    """Processor share of a started program over IDLE_SECONDS, once it has had `settle` seconds."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended early")
        before = cpu_seconds(process.pid)
        start = time.monotonic()
        time.sleep(IDLE_SECONDS)
        share = (cpu_seconds(process.pid) - before) / (time.monotonic() - start)
    finally:
        process.terminate()
        process.wait()
    return share


def timed(command, env):
    """Wall seconds and peak resident kilobytes of one finished run."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    if status != 0:
        raise RuntimeError(f"{' '.join(command)} failed ({status})")
    return seconds, usage.ru_maxrss


def peak_memory(command, env, limit=240.0):
    """Peak resident kilobytes of a run, and how many levels the bot reported; a run that has not
    ended within `limit` seconds is read from /proc and stopped."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    levels = [0]

    def count():
        for line in process.stdout:
            levels[0] += line.startswith("autoplay: level ")

    reader = threading.Thread(target=count)
    reader.start()
    peak = 0
    end = time.monotonic() + limit
    while True:
        pid, _, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > end:
            process.terminate()
            _, _, usage = os.wait4(process.pid, 0)
            break
        try:
            with open(f"/proc/{process.pid}/status") as f:
                peak = max([peak] + [int(line.split()[1]) for line in f if line.startswith("VmHWM:")])
        except OSError:
            pass
        time.sleep(0.2)
    process.returncode = 0  # reaped above
    reader.join()
    return max(peak, usage.ru_maxrss), levels[0]


def libraries(command, env):
    """The shared libraries a run maps (the dynamic loader's own account of the files it opens)."""
    out = subprocess.run(command, env=dict(env, LD_DEBUG="files"), stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True).stderr
    return {line.split("file=", 1)[1].split()[0] for line in out.splitlines() if "file=" in line}


def paired(a, b, env, runs=RUNS):
    """Median of A, median of B, median of the pairwise ratios A/B; one warm-up run each."""
    timed(a(), env)
    timed(b(), env)
    ta, tb = [], []
    for _ in range(runs):
        ta.append(timed(a(), env)[0])
        tb.append(timed(b(), env)[0])
    return statistics.median(ta), statistics.median(tb), statistics.median(x / y for x, y in zip(ta, tb))


def start_display():
    if os.environ.get("DISPLAY"):
        return None, dict(os.environ)
    if not shutil.which("Xvfb"):
        return None, None
    for number in range(90, 120):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            break
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "720x1280x24"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    for _ in range(50):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            break
        time.sleep(0.1)
    return server, dict(os.environ, DISPLAY=f":{number}")


def game(*extra, data=None):
    return [GAME, "--data-dir", data or fresh_dir(), "--language", "en", *extra]


def write_script(lines):
    handle, path = tempfile.mkstemp(prefix="vf-measure-", suffix=".txt")
    with os.fdopen(handle, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def benchmark(name, display_env):
    """The benchmark's results by name (real time in milliseconds)."""
    binary = os.path.join(BUILD, "bench", name)
    out = subprocess.run([binary, "--benchmark_format=json", "--benchmark_repetitions=3",
                          "--benchmark_min_time=0.2", "--benchmark_report_aggregates_only=true"],
                         env=display_env or os.environ,
                         capture_output=True, text=True, check=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times[b["run_name"].split("/")[0]] = b["real_time"] * scale
    return times


def ratio(times, work, floor, figure, target, plus_ms=0.0):
    """Met when the work takes at most `target` times its floor, plus `plus_ms` (a wait the work
    has to sit through)."""
    if work not in times or floor not in times:
        print(f"  {figure}: not measured ({work} or {floor} missing)", flush=True)
        return
    r = (times[work] - plus_ms) / times[floor]
    plus = f" + {plus_ms:g} ms" if plus_ms else ""
    row(figure, times[work], times[floor], "ms", f"within {target}x{plus} ({r:.2f}x{plus})", r <= target)


def main():
    for binary in (GAME, BARE):
        if not os.access(binary, os.X_OK):
            sys.exit(f"measure: {binary} is missing: cmake --preset release && cmake --build build/release")
    headless_env = dict(os.environ)
    server, window_env = start_display()
    try:
        if window_env:
            print("A still screen in a window (processor share of one core over 10 s):", flush=True)
            floor = idle_share([BARE, "wait"], 1.0, window_env)
            menu = idle_share(game(), 3.0, window_env)
            row("main menu", 100 * menu, 100 * floor, "%", "under 2%", menu < 0.02)
            # A new player's first level, its how-to-play card closed.
            script = write_script(["wait 1", "tap PlayButton", "wait 2", "tap Close", "wait 1"])
            level = idle_share(game("--script", script), 6.0, window_env)
            os.unlink(script)
            row("first level", 100 * level, 100 * floor, "%", "under 2%", level < 0.02)
        else:
            print("No display and no Xvfb: the window figures are left out", flush=True)

        print("Start-up to the main menu's first frame (whole processes, medians of 5):", flush=True)
        a, b, r = paired(lambda: game("--headless", "--frames", "1"), lambda: [BARE, "first-frame", "--headless"],
                         headless_env)
        row("headless", 1000 * a, 1000 * b, "ms", f"within 1.5x ({r:.2f}x)", r <= 1.5)
        mapped = libraries(game("--headless", "--frames", "1"), headless_env)
        bare_mapped = libraries([BARE, "first-frame", "--headless"], headless_env)
        print(f"  (libraries mapped headless: {len(mapped)}, the bare program {len(bare_mapped)}; the game's own: "
              f"{' '.join(sorted(mapped - bare_mapped))})", flush=True)
        if window_env:
            a, b, r = paired(lambda: game("--frames", "1"), lambda: [BARE, "first-frame"], window_env)
            row("window", 1000 * a, 1000 * b, "ms", f"within 1.5x ({r:.2f}x)", r <= 1.5)
            # The floor clears its frame; showing any picture in the window costs more (its upload
            # and the first textured draw): printed beside it, the target stays against the floor.
            a, b, r = paired(lambda: game("--frames", "1"), lambda: [BARE, "first-picture"], window_env)
            print(f"  (against a bare window that shows one picture: {1000 * a:.3g} ms, floor {1000 * b:.3g} ms, "
                  f"{r:.2f}x)", flush=True)

        print("Peak memory over 200 levels headless:", flush=True)
        peak, levels = peak_memory(game("--headless", "--autoplay", "200"), headless_env)
        if levels < 200:
            print(f"  (the bot stopped after {levels} levels; the figure is the peak up to there)", flush=True)
        _, bare = timed([BARE, "first-frame", "--headless"], headless_env)
        row("peak resident", peak / 1024, bare / 1024, "MB", "under 40 MB", peak < 40 * 1024)

        print("Frames and start-up in the process (bench/frame_bench, medians of 3):", flush=True)
        frames = benchmark("frame_bench", window_env)
        ratio(frames, "BM_GamePlayFrameLevelFading", "BM_ClearAndPresentFrame", "cross-fade frame", 2)
        ratio(frames, "BM_WindowSettledFrame", "BM_WindowClearAndPresentFrame", "settled frame in a window", 1.5)
        ratio(frames, "BM_StartUpToMenuFrame", "BM_BareRendererFirstFrame", "start-up to the menu", 1.5)
        ratio(frames, "BM_StartUpToLevelContent", "BM_BareRendererFirstFrame", "start-up to the level's content", 2)
        ratio(frames, "BM_WindowStartUpToMenuFrame", "BM_BareWindowFirstFrame", "start-up to the menu, window", 1.5)
        # The level waits a tenth of a second of real time before it fills in.
        ratio(frames, "BM_WindowStartUpToLevelContent", "BM_BareWindowFirstFrame",
              "start-up to the level's content, window", 2, plus_ms=100)

        print("Content tables (bench/content_bench, medians of 3):", flush=True)
        content = benchmark("content_bench", None)
        ratio(content, "LoadFiveTables", "ReadBytesFloor", "loading the five tables", 3)
    finally:
        if server:
            server.terminate()
            server.wait()

    print("\nfigure | measured | floor | target")
    for figure, value, floor, unit, target, met in rows:
        print(f"{figure} | {value:.3g} {unit} | {floor:.3g} {unit} | {target} {'met' if met else 'NOT MET'}")
    return 0 if all(r[5] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
