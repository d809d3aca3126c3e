"""Turns the probe's lines of bench/startup into its table and its last line.

    startup_report.py [--dark 0|1] RESULTS

Each line of RESULTS holds key=value fields: renderer, program, run and the probe's own
(mapped_ms, first_paint_ms, scan_ms, pss_kb, processes, backgrounds_before_content,
white_frames_before_content). A field "-" means the run did not get that far.
"""

import argparse
import statistics
import sys

TARGET = 1.15
PROGRAMS = ("velmora", "floor")


def parse(path):
    rows = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = dict(field.split("=", 1) for field in line.split() if "=" in field)
            rows.append(fields)
    return rows


def numbers(rows, key, scale=1.0):
    values = []
    for row in rows:
        value = row.get(key, "-")
        if value not in ("-", ""):
            values.append(float(value) * scale)
    return values


def spread(values, digits):
    if not values:
        return "-"
    return "/".join(f"{v:.{digits}f}" for v in (min(values), statistics.median(values), max(values)))


def median(values):
    return statistics.median(values) if values else None


def ratio(velmora, floor):
    if velmora is None or not floor:
        return None
    return velmora / floor


def process_medians(rows):
    """Median PSS in MB of each process name (the engine's helpers included)."""
    by_name = {}
    for row in rows:
        for entry in row.get("processes", "-").split(","):
            if ":" not in entry:
                continue
            name, kb = entry.rsplit(":", 1)
            by_name.setdefault(name, []).append(float(kb) / 1024)
    return ", ".join(f"{name} {statistics.median(v):.0f}" for name, v in sorted(by_name.items()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dark", default="0")
    parser.add_argument("results")
    args = parser.parse_args()
    rows = parse(args.results)
    renderers = list(dict.fromkeys(row.get("renderer") for row in rows))

    print(f"{'renderer':9} {'program':8} {'ok':>5}  {'mapped s':>17}  {'first paint s':>17}  "
          f"{'PSS MB':>17}  {'scan s':>6}")
    print(f"{'':9} {'':8} {'':>5}  {'min/median/max':>17}  {'min/median/max':>17}  "
          f"{'min/median/max':>17}  {'median':>6}")
    worst = {"paint": None, "pss": None}
    details = []
    for renderer in renderers:
        medians = {}
        for program in PROGRAMS:
            mine = [r for r in rows if r.get("renderer") == renderer and r.get("program") == program]
            painted = [r for r in mine if r.get("first_paint_ms", "-") != "-"]
            mapped = numbers(mine, "mapped_ms", 1e-3)
            paint = numbers(mine, "first_paint_ms", 1e-3)
            pss = numbers(painted, "pss_kb", 1 / 1024)
            scan = numbers(mine, "scan_ms", 1e-3)
            scan_text = f"{statistics.median(scan):.2f}" if scan else "-"
            print(f"{renderer:9} {program:8} {len(painted):>2}/{len(mine):<2}  {spread(mapped, 2):>17}  "
                  f"{spread(paint, 2):>17}  {spread(pss, 0):>17}  {scan_text:>6}")
            medians[program] = (median(paint), median(pss))
            backgrounds = sorted({c for r in mine
                                  for c in r.get("backgrounds_before_content", "-").split(",")
                                  if c != "-"})
            white = sum(int(r.get("white_frames_before_content", "0")) for r in mine)
            details.append(f"  {renderer} {program}: PSS by process (MB, median): "
                           f"{process_medians(painted) or '-'}; before the first content the "
                           f"window showed {', '.join('#' + c for c in backgrounds) or 'nothing'}"
                           + (f"; white frames in dark mode: {white}" if args.dark == "1" else ""))
        paint_ratio = ratio(medians["velmora"][0], medians["floor"][0])
        pss_ratio = ratio(medians["velmora"][1], medians["floor"][1])
        print(f"{renderer:9} {'ratio':8} {'':>5}  {'':>17}  "
              f"{(f'{paint_ratio:.2f}' if paint_ratio else '-'):>17}  "
              f"{(f'{pss_ratio:.2f}' if pss_ratio else '-'):>17}")
        for key, value in (("paint", paint_ratio), ("pss", pss_ratio)):
            if value is not None and (worst[key] is None or value > worst[key]):
                worst[key] = value
    print("\n".join(details))

    def shown(value):
        return f"{value:.2f}" if value is not None else "-"

    met = all(v is not None and v <= TARGET for v in worst.values())
    print(f"targets: first-paint ratio <= {TARGET} and pss ratio <= {TARGET} with "
          f"{' and '.join(renderers)}: {'met' if met else 'not met'}")
    print(f"startup first-paint ratio={shown(worst['paint'])} pss ratio={shown(worst['pss'])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
