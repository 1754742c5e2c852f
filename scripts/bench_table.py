"""Prints the ratio tables of the benchmark suite's JSON results (scripts/bench runs it).

Times are medians of the repetitions when the run has them, in nanoseconds per call for the
element calls, and per whole pass for the image edit and the ALE map.
"""
import json
import sys

NS_PER = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(paths):
    runs = []
    for path in paths:
        with open(path) as f:
            runs += json.load(f)["benchmarks"]
    medians = [r for r in runs if r.get("aggregate_name") == "median"]
    chosen = medians if medians else [r for r in runs if r.get("run_type") != "aggregate"]
    times, counters = {}, {}
    for r in chosen:
        name = r.get("run_name", r["name"])
        if "error_occurred" in r and r["error_occurred"]:
            sys.exit(f"bench: {name} failed: {r.get('error_message', '')}")
        times[name] = r["real_time"] * NS_PER[r["time_unit"]]
        counters[name] = r
    return times, counters


def verdict(ok):
    return "met" if ok else "NOT met"


def element_table(times):
    rows = {}
    for name in times:
        parts = name.split("/")
        if parts[0] != "element" or len(parts) != 5:
            continue
        _, family, which, op, route = parts
        rows.setdefault((family, which, op), {})[route] = times[name]
    if not rows:
        return True
    print("\nNamed element get and set, ns per call (median)\n")
    print("| family | element | op | library | floor | linear | library / floor | linear / library |")
    print("|---|---|---|---:|---:|---:|---:|---:|")
    worst = 0.0
    settings_last = []
    order = lambda key: (key[0], not key[1].startswith("first:"), key[2])
    for (family, which, op), r in sorted(rows.items(), key=lambda item: order(item[0])):
        lib, floor, linear = r["library"], r["floor"], r["linear"]
        worst = max(worst, lib / floor)
        if family == "settings" and which.startswith("last:"):
            settings_last.append(linear / lib)
        print(f"| {family} | {which} | {op} | {lib:.1f} | {floor:.1f} | {linear:.1f} | "
              f"{lib / floor:.2f} | {linear / lib:.1f} |")
    within = worst <= 2.0
    faster = bool(settings_last) and min(settings_last) >= 3.0
    print(f"\nTarget: every get and set within 2x of the floor: worst {worst:.2f}x, {verdict(within)}.")
    if settings_last:
        print(f"Target: settings last name at least 3x faster than linear: "
              f"{min(settings_last):.1f}x at least, {verdict(faster)}.")
    return within and faster


def image_table(times, counters):
    lib, copy = times.get("image_edit/library"), times.get("image_edit/memcpy")
    if lib is None or copy is None:
        return True
    calls = counters["image_edit/library"]["element_calls"]
    print("\nWhole-image edit (every slot of every family read, every element got, changed and set, written)\n")
    print("| route | us per edit | element calls | ns per element call | / memcpy |")
    print("|---|---:|---:|---:|---:|")
    print(f"| library | {lib / 1e3:.1f} | {calls:.0f} | {lib / calls:.1f} | {lib / copy:.1f} |")
    print(f"| memcpy of the same slots | {copy / 1e3:.1f} | | | 1.0 |")
    return True


def ale_table(times, counters):
    build = times.get("ale/build/library")
    ok = True
    if build is not None:
        c = counters["ale/build/library"]
        print("\nALE map\n")
        print(f"Building the full map by appends: {build / 1e3:.1f} us for {c['records']:.0f} records, "
              f"{c['bytes']:.0f} bytes.\n")
    header = False
    for order in ("append", "random"):
        base = f"ale/extract_{order}_order/"
        if base + "library" not in times:
            continue
        if not header:
            print("| extraction of every item | library us | bytewise us | memchr us | "
                  "bytewise / library | library / memchr |")
            print("|---|---:|---:|---:|---:|---:|")
            header = True
        lib, byte, mem = times[base + "library"], times[base + "bytewise"], times[base + "memchr"]
        print(f"| {order} order | {lib / 1e3:.1f} | {byte / 1e3:.1f} | {mem / 1e3:.1f} | "
              f"{byte / lib:.1f} | {lib / mem:.2f} |")
        if order == "random":
            ok = byte / lib >= 5.0
            print(f"\nTarget: random-order extraction at least 5x faster than bytewise: "
                  f"{byte / lib:.1f}x, {verdict(ok)}.")
    return ok


def main():
    times, counters = load(sys.argv[1:])
    met = element_table(times)
    image_table(times, counters)
    met = ale_table(times, counters) and met
    print("\nAll targets met." if met else "\nSome target is not met.")


if __name__ == "__main__":
    main()
