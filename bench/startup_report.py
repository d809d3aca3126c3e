"""Turns the probe's lines of bench/startup into its table and its last line.

    startup_report.py [--dark 0|1] RESULTS LABEL...

Each line of RESULTS holds key=value fields: renderer, program (a LABEL or "floor"), run and the
probe's own (mapped_ms, first_paint_ms, scan_ms, pss_kb, processes, backgrounds_before_content,
white_frames_before_content, stall_ms). A field "-" means the run did not get that far. A line
with discarded=1 stands for an attempt that was repeated because the probe was held up. The last
line compares the last LABEL with the floor.
"""

import argparse
import statistics
import sys

TARGET = 1.15


def parse(path):
    with open(path, encoding="utf-8") as lines:
        return [dict(field.split("=", 1) for field in line.split() if "=" in field)
                for line in lines]


def numbers(rows, key, scale=1.0):
    return [float(row[key]) * scale for row in rows if row.get(key, "-") not in ("-", "")]


def spread(values, digits):
    if not values:
        return "-"
    return "/".join(f"{v:.{digits}f}" for v in (min(values), statistics.median(values), max(values)))


def median(values):
    return statistics.median(values) if values else None


def ratio(mine, floor):
    return mine / floor if mine is not None and floor else None


def shown(value):
    return f"{value:.2f}" if value is not None else "-"


def process_medians(rows):
    """Median PSS in MB of each process name (the engine's helpers included)."""
    by_name = {}
    for row in rows:
        for entry in row.get("processes", "-").split(","):
            if ":" in entry:
                name, kb = entry.rsplit(":", 1)
                by_name.setdefault(name, []).append(float(kb) / 1024)
    return ", ".join(f"{name} {statistics.median(v):.0f}" for name, v in sorted(by_name.items()))


class Program:
    """The runs of one program with one renderer, and what they add up to."""

    def __init__(self, rows, renderer, name):
        attempts = [r for r in rows if r.get("renderer") == renderer and r.get("program") == name]
        self.name = name
        self.runs = [r for r in attempts if r.get("discarded") != "1"]
        self.repeated = len(attempts) - len(self.runs)
        self.painted = [r for r in self.runs if r.get("first_paint_ms", "-") != "-"]
        self.mapped = numbers(self.runs, "mapped_ms", 1e-3)
        self.paint = numbers(self.runs, "first_paint_ms", 1e-3)
        self.pss = numbers(self.painted, "pss_kb", 1 / 1024)
        self.scan = numbers(self.runs, "scan_ms", 1e-3)

    def row(self, renderer):
        scan = f"{statistics.median(self.scan):.2f}" if self.scan else "-"
        ok = f"{len(self.painted)}/{len(self.runs)}"
        return (f"{renderer:9} {self.name:16} {ok:>5}  {spread(self.mapped, 2):>17}  "
                f"{spread(self.paint, 2):>17}  {spread(self.pss, 0):>17}  {scan:>6}")

    def details(self, renderer, dark):
        backgrounds = sorted({c for r in self.runs
                              for c in r.get("backgrounds_before_content", "-").split(",")
                              if c != "-"})
        white = sum(int(r.get("white_frames_before_content", "0")) for r in self.runs)
        text = (f"  {renderer} {self.name}: PSS by process (MB, median): "
                f"{process_medians(self.painted) or '-'}; before the first content the window "
                f"showed {', '.join('#' + c for c in backgrounds) or 'nothing'}")
        if dark:
            text += f"; white frames in dark mode: {white}"
        if self.repeated:
            text += f"; runs repeated after a stall: {self.repeated}"
        return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dark", default="0")
    parser.add_argument("results")
    parser.add_argument("labels", nargs="+")
    args = parser.parse_args()
    rows = parse(args.results)
    renderers = list(dict.fromkeys(row.get("renderer") for row in rows))

    print(f"{'renderer':9} {'program':16} {'ok':>5}  {'mapped s':>17}  {'first paint s':>17}  "
          f"{'PSS MB':>17}  {'scan s':>6}")
    print(f"{'':9} {'':16} {'':>5}  {'min/median/max':>17}  {'min/median/max':>17}  "
          f"{'min/median/max':>17}  {'median':>6}")
    last = {}
    details = []
    for renderer in renderers:
        floor = Program(rows, renderer, "floor")
        programs = [Program(rows, renderer, label) for label in args.labels]
        for program in programs + [floor]:
            print(program.row(renderer))
            details.append(program.details(renderer, args.dark == "1"))
        for program in programs:
            paint = ratio(median(program.paint), median(floor.paint))
            pss = ratio(median(program.pss), median(floor.pss))
            print(f"{renderer:9} {'ratio ' + program.name:16} {'':>5}  {'':>17}  "
                  f"{shown(paint):>17}  {shown(pss):>17}")
            last[renderer] = (paint, pss)
    print("\n".join(details))

    # The last line speaks of the last program, with the worse of the renderers.
    def worst(index):
        values = [v[index] for v in last.values()]
        return None if None in values or not values else max(values)

    paint, pss = worst(0), worst(1)
    met = paint is not None and pss is not None and paint <= TARGET and pss <= TARGET
    print(f"targets: first-paint ratio <= {TARGET} and pss ratio <= {TARGET} with "
          f"{' and '.join(renderers)} ({args.labels[-1]}): {'met' if met else 'not met'}")
    print(f"startup first-paint ratio={shown(paint)} pss ratio={shown(pss)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
