#!/usr/bin/env python3
"""Summary of a bench/run: reads the manifest that it wrote, the hyperfine JSON
exports and the /usr/bin/time -v reports, and prints the tables and goals.

Exit status 0 when every goal is met, 3 when one is not."""
import json
import re
import sys

# The goals: with output to /dev/null, throughput ratios against a peer;
# to a file and to a pipe, time against cat moving the same bytes.
SPEED_GOALS = {
    "niblo": ("xxd", 10.0),
    "worve": ("xxd", 10.0),
    "worve-shortname": ("xxd", 10.0),
    # at the vector level the machine picks, and at the x86-64 baseline
    "spral": ("expand -t 8", 6.0),
    "spral (sse2)": ("expand -t 8", 4.0),
}
# Goals of their own on some inputs: on the tab-heavy text, where many lines
# reach the column limit, spral is held to 4 times and its SSE2 build only shown.
SPEED_GOALS_ON = {("spral", "TABS.TXT"): ("expand -t 8", 4.0), ("spral (sse2)", "TABS.TXT"): None}
PAIR_GOALS = {"file": 1.1, "pipe": 1.2}
# spral's own work takes longer than cat takes to copy its output, and the
# read of its input is a third of cat's time: its own goals.
PAIR_GOALS_OF = {"spral": {"file": 1.4, "pipe": 1.15}}
PAIR_WHERE = {"file": "a file", "pipe": "a pipe (| cat > /dev/null)"}
MEMORY_LIMIT_KIB = 2048
START_PEER = "xxd"


def load_result(cache, path, index):
    if path not in cache:
        with open(path) as f:
            cache[path] = json.load(f)["results"]
    return cache[path][int(index)]


def read_time_report(path):
    text = open(path).read()
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
    status = int(re.search(r"Exit status: (\d+)", text).group(1))
    return rss, status


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def main(manifest_path, header_path):
    cache = {}
    speed, start, memory, pairs, counts = [], [], [], {}, []
    for line in open(manifest_path):
        row = line.rstrip("\n").split("\t")
        if row[0] == "throughput":
            group, output, path, index, name, input_name, size, kind = row[1:]
            r = load_result(cache, path, index)
            speed.append(dict(group=group, output=output, name=name, input=input_name,
                              bytes=int(size), kind=kind, mean=r["mean"], sd=r["stddev"] or 0.0,
                              runs=len(r["times"]), mbs=int(size) / r["mean"] / 1e6))
        elif row[0] == "pair":
            output, path, name, input_name, size, out_size = row[1:]
            with open(path) as f:
                ours, cat = json.load(f)["results"]
            p = pairs.setdefault((name, input_name, output), dict(name=name, output=output, input=input_name,
                                                      bytes=int(size), out=int(out_size), rounds=[]))
            p["rounds"].append((ours["mean"], cat["mean"]))
        elif row[0] == "startup":
            path, index, name, kind = row[1:]
            r = load_result(cache, path, index)
            start.append(dict(name=name, kind=kind, mean=r["mean"], sd=r["stddev"] or 0.0,
                              median=r["median"], min=r["min"], runs=len(r["times"])))
        elif row[0] == "cachegrind":
            name, input_name, lines, instructions, misses = row[1:]
            counts.append(dict(name=name, input=input_name, lines=int(lines),
                               instructions=int(instructions), misses=int(misses)))
        elif row[0] == "memory":
            path, name, input_name, size, kind = row[1:]
            rss, status = read_time_report(path)
            memory.append(dict(name=name, input=input_name, bytes=int(size), kind=kind,
                               rss=rss, status=status))

    goals = []  # (met, text)
    print(open(header_path).read().rstrip("\n"))

    print("\nThroughput, output to /dev/null (MB/s = input bytes / mean wall time / 10^6)")
    print(f"{'program':<16} {'input':<11} {'MB':>6}  {'output':<6} {'runs':>4} {'mean s':>8} "
          f"{'± s':>7} {'MB/s':>8}  ratio to each peer (ours / peer)")
    for group in dict.fromkeys(s["group"] for s in speed):
        for output in dict.fromkeys(s["output"] for s in speed if s["group"] == group):
            rows = [s for s in speed if s["group"] == group and s["output"] == output]
            peers = [s for s in rows if s["kind"] == "peer"]
            for s in rows:
                ratios = ""
                if s["kind"] == "ours":
                    ratios = ", ".join(f"{s['mbs'] / p['mbs']:.1f}x {p['name']}" for p in peers)
                    goal = SPEED_GOALS_ON.get((s["name"], s["input"]), SPEED_GOALS.get(s["name"]))
                    if goal:
                        peer_name, factor = goal
                        peer = next(p for p in peers if p["name"] == peer_name)
                        ratio = s["mbs"] / peer["mbs"]
                        met = ratio >= factor
                        ratios += f"  [{'met' if met else 'NOT MET'}: >= {factor:g}x {peer_name}]"
                        goals.append((met, f"{s['name']} >= {factor:g}x {peer_name} on {s['input']}, "
                                      f"output to /dev/null: {ratio:.2f}x"))
                print(f"{s['name']:<16} {s['input']:<11} {s['bytes'] / 1e6:>6.1f}  {output:<6} "
                      f"{s['runs']:>4} {s['mean']:>8.3f} {s['sd']:>7.3f} {s['mbs']:>8.1f}  {ratios}")
            print()

    if pairs:
        print("Against cat of the same output bytes: median seconds over the rounds, one run of each a round")
        print(f"{'program':<16} {'input':<10} {'output MB':>9}  {'to':<5} {'rounds':>6} {'ours s':>8} "
              f"{'cat s':>8} {'ratio':>6}  goal")
        for output in PAIR_GOALS:
            for p in (p for p in pairs.values() if p["output"] == output):
                ours = median(r[0] for r in p["rounds"])
                cat = median(r[1] for r in p["rounds"])
                ratio = median(r[0] / r[1] for r in p["rounds"])
                limit = PAIR_GOALS_OF.get(p["name"], PAIR_GOALS)[output]
                met = ratio <= limit
                print(f"{p['name']:<16} {p['input']:<10} {p['out'] / 1e6:>9.1f}  {output:<5} "
                      f"{len(p['rounds']):>6} {ours:>8.3f} {cat:>8.3f} {ratio:>6.2f}  "
                      f"[{'met' if met else 'NOT MET'}: <= {limit:g}x cat]")
                goals.append((met, f"{p['name']} {p['input']} within {limit:g}x cat of its output to "
                              f"{PAIR_WHERE[output]}: {ratio:.2f}x ({ours:.3f} s against {cat:.3f} s)"))
        print()

    if counts:
        print("spral's work a line, counted by cachegrind (simulated branch predictor; no goal)")
        print(f"{'program':<16} {'input':<11} {'lines':>9} {'instructions':>13} {'mispredicted':>13}")
        for c in counts:
            print(f"{c['name']:<16} {c['input']:<11} {c['lines']:>9} {c['instructions'] / c['lines']:>13.1f} "
                  f"{c['misses'] / c['lines']:>13.2f}")
        print()

    if start:
        runs = start[0]["runs"]
        print(f"Start-up on a 1-byte file (ONE.BIN), {runs} runs each, no shell")
        print(f"{'program':<16} {'mean ms':>8} {'± ms':>7} {'median ms':>10} {'min ms':>7}  "
              f"{START_PEER} mean / mean")
        peer = next(s for s in start if s["name"] == START_PEER)
        for s in start:
            note = ""
            if s["kind"] == "ours":
                ratio = peer["mean"] / s["mean"]
                met = s["mean"] <= peer["mean"]
                note = f"{ratio:.2f}  [{'met' if met else 'NOT MET'}: no slower than {START_PEER}]"
                goals.append((met, f"{s['name']} on a 1-byte file no slower than {START_PEER}: "
                              f"{s['mean'] * 1e3:.3f} ms against {peer['mean'] * 1e3:.3f} ms"))
            print(f"{s['name']:<16} {s['mean'] * 1e3:>8.3f} {s['sd'] * 1e3:>7.3f} "
                  f"{s['median'] * 1e3:>10.3f} {s['min'] * 1e3:>7.3f}  {note}")
        print()

    if memory:
        print("Peak memory (maximum resident set size, /usr/bin/time -v; output to /dev/null)")
        print(f"{'program':<16} {'input':<11} {'MB':>6} {'KiB':>8} {'MiB':>6}")
        for m in memory:
            bad = f"  (exit status {m['status']})" if m["status"] else ""
            print(f"{m['name']:<16} {m['input']:<11} {m['bytes'] / 1e6:>6.1f} {m['rss']:>8} "
                  f"{m['rss'] / 1024:>6.2f}{bad}")
        for name in dict.fromkeys(m["name"] for m in memory if m["kind"] == "ours"):
            mine = [m for m in memory if m["name"] == name]
            worst = max(m["rss"] for m in mine)
            ok = worst <= MEMORY_LIMIT_KIB and all(m["status"] == 0 for m in mine)
            goals.append((ok, f"{name} peak memory <= 2 MiB on "
                          f"{' and '.join(m['input'] for m in mine)}: {worst} KiB"))
        print()

    met = sum(1 for ok, _ in goals if ok)
    print(f"Goals: {met} of {len(goals)} met")
    for ok, text in goals:
        print(f"  [{'met' if ok else 'NOT MET'}] {text}")
    return 0 if met == len(goals) else 3


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
