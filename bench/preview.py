#!/usr/bin/env python3
"""Times `morvane /preview` of one file against `diff -u` of the same change.

    bench/preview.py [--runs N] [--dir FOLDER] MORVANE [MORVANE ...]

Each MORVANE is a built program (e.g. the build before a change and after
it); all of them and `diff -u` run one after the other in every round, so
that the load of a shared machine falls on each alike. The files:

one line        a file of one line, one word of it replaced (start-up)
source-like     100,000 lines like source code, 1 % of them changed
repeated        100,000 lines of only "", "{" and "}", 1 % of them changed

The two long files are those `morvane_bench --benchmark_filter=UnifiedDiff`
writes to $MORVANE_BENCH_DIR (default /tmp/morvane-bench) as
diff-100000-1-b.txt and diff-repeated-100000-1-b.txt: their changed lines
start with "changed ", and the profile removes that, so that the preview
shows the same change as `diff -u FILE FILE-without-the-word`. Every tool's
output is checked to show the change (the hunks of morvane and diff may
differ where several shortest scripts exist).

Prints the medians of wall time, CPU time (user + system) and peak RSS.
"""

import argparse
import base64
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def replace_profile(search, new):
    record = lambda part, text: (
        f"<TTextOcsData><OpPartType>{part}</OpPartType><Text>{b64(text)}</Text>"
        "<IgnoreCase>False</IgnoreCase><Regex>False</Regex><OcrType>octAll</OcrType>"
        "</TTextOcsData>")
    return ("<Profile><Info><Version>3</Version></Info><InfoText/><General/><Filter/><Actions>"
            "<Item><OpType>otTextReplace</OpType><Checked>True</Checked>"
            "<ActionType>tatAction</ActionType>"
            f"<FrameL>{record('optReplaceText', search)}</FrameL>"
            f"<FrameR>{record('optReplaceTextWithText', new)}</FrameR>"
            "</Item></Actions></Profile>")


def timed(command, env, work):
    """Wall seconds, CPU seconds and peak RSS (MB) of one run, its exit code
    and output. The peak comes from /usr/bin/time, whose own small process
    is what the program starts from (a child forked from this script would
    count the script's memory as its peak)."""
    peak = os.path.join(work, "peak")
    with tempfile.TemporaryFile() as out:
        start = time.perf_counter()
        process = subprocess.Popen(["/usr/bin/time", "-q", "-f", "%M", "-o", peak] + command,
                                   stdout=out, stderr=subprocess.DEVNULL, env=env)
        # The usage of the waited-for process includes that of its children.
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        out.seek(0)
        output = out.read()
    with open(peak) as values:
        rss = int(values.read().split()[-1]) / 1024
    code = os.waitstatus_to_exitcode(status)
    return wall, usage.ru_utime + usage.ru_stime, rss, code, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--dir", default=os.environ.get("MORVANE_BENCH_DIR", "/tmp/morvane-bench"))
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="morvane-preview-")
    try:
        env = dict(os.environ, MORVANE_DATA_DIR=os.path.join(work, "data"))
        profile = os.path.join(work, "unchange.LxProfile")
        with open(profile, "w", encoding="utf-8") as out:
            out.write(replace_profile("changed ", ""))
        files = {"one line": os.path.join(work, "one.txt")}
        with open(files["one line"], "w") as out:
            out.write("one line changed here\n")
        for name, source in (("source-like", "diff-100000-1-b.txt"),
                             ("repeated", "diff-repeated-100000-1-b.txt")):
            path = os.path.join(args.dir, source)
            if not os.path.exists(path):
                sys.exit(f"{path} is missing: run morvane_bench --benchmark_filter=UnifiedDiff")
            files[name] = shutil.copy(path, os.path.join(work, source))
        for name, path in files.items():
            with open(path, encoding="utf-8") as src, open(path + ".new", "w") as out:
                out.write(src.read().replace("changed ", ""))

        tools = [(program, lambda path, p=program: [p, "/profilefilename", profile, path,
                                                    "/preview"], 1)
                 for program in args.programs]
        tools.append(("diff -u", lambda path: ["diff", "-u", path, path + ".new"], 1))
        print("| file | tool | wall | CPU | peak RSS |")
        print("|---|---|---|---|---|")
        for name, path in files.items():
            samples = {label: [] for label, _, _ in tools}
            for _ in range(args.runs):
                for label, command, expected in tools:
                    wall, cpu, rss, code, output = timed(command(path), env, work)
                    if code != expected or b"\n-" not in output:
                        sys.exit(f"{label} on {name}: exit code {code}, no change shown")
                    samples[label].append((wall, cpu, rss))
            for label, runs in samples.items():
                wall = statistics.median(r[0] for r in runs) * 1000
                cpu = statistics.median(r[1] for r in runs) * 1000
                rss = statistics.median(r[2] for r in runs)
                print(f"| {name} | {label} | {wall:.1f} ms | {cpu:.1f} ms | {rss:.1f} MB |")
        print(f"(medians of {args.runs}; load average {os.getloadavg()[0]:.1f})")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
