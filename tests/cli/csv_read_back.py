#!/usr/bin/env python3
"""globturn-table --format csv for every job of tests/data/reports, read back by Python's csv
module in strict mode: the records must be the kept report's column header and rows, cell for
cell, with ';' between fields where the decimal separator is ',' and ',' elsewhere; UTF-8
without a byte order mark, every record ended by CR LF; the same exit status and error text as
the report."""
import csv
import io
import os
import subprocess
import sys


def kept_report(folder, name):
    """The kept exit status, error lines and standard output lines of a job."""
    with open(os.path.join(folder, name + ".txt"), encoding="utf-8") as kept:
        lines = kept.read().split("\n")
    status = int(lines[0].split()[1])
    separator = lines.index("---")
    errors = [line[len("stderr: "):] for line in lines[1:separator]]
    return status, errors, lines[separator + 1:]


def table_of(lines):
    """The column header's words and each row's, or None where the report holds no table."""
    for at, line in enumerate(lines):
        words = line.split()
        if words and words[0] == "N" and "=" not in words:
            records = [words]
            half = "1"
            for row in lines[at + 1:]:
                if row.startswith("Second half: "):
                    half = "2"
                    continue
                cells = row.split()
                if len(cells) != len(words) or not cells[0].isdigit():
                    break
                records.append(cells + [half])
            # With a second half the records name each row's half after its number.
            header, rows = records[0], records[1:]
            if half == "2":
                return [[header[0], "Half"] + header[1:]] + [[r[0], r[-1]] + r[1:-1] for r in rows]
            return [header] + [r[:-1] for r in rows]
    return None


def check(program, folder, name, arguments):
    status, errors, lines = kept_report(folder, name)
    run = subprocess.run([program, "--format", "csv"] + arguments, capture_output=True,
                         env=dict(os.environ, LC_ALL="C.UTF-8"))
    problems = []
    if run.returncode != status:
        problems.append(f"exit {run.returncode}, the report's was {status}")
    # The notes on option texts that give no number stand before the table's own errors.
    said = [line for line in run.stderr.decode("utf-8").splitlines()
            if not (line.startswith("globturn-table: --") and " reads as " in line)]
    if said != errors:
        problems.append(f"standard error {run.stderr!r}, the report's was {errors!r}")
    data = run.stdout
    if data.startswith(b"\xef\xbb\xbf"):
        problems.append("a byte order mark")
    if not data.endswith(b"\r\n") or data.count(b"\n") != data.count(b"\r\n") or \
            data.count(b"\r") != data.count(b"\r\n"):
        problems.append("a record not ended by CR LF")
    decimal = arguments[arguments.index("--decimal-separator") + 1] \
        if "--decimal-separator" in arguments else "."
    delimiter = ";" if decimal == "," else ","
    try:
        records = list(csv.reader(io.StringIO(data.decode("utf-8"), newline=""),
                                  delimiter=delimiter, strict=True))
    except (csv.Error, UnicodeDecodeError) as error:
        return problems + [f"not strict CSV: {error}"]
    expected = table_of(lines)
    if expected is None:
        if len(records) != 1 or records[0][0] != "N":
            problems.append(f"no table, yet the records are {records[:3]!r}")
    elif records != expected:
        for index, (got, want) in enumerate(zip(records, expected)):
            if got != want:
                problems.append(f"record {index}: {got!r}, the table's {want!r}")
                break
        else:
            problems.append(f"{len(records)} records, the table has {len(expected)}")
    if len({len(record) for record in records}) > 1:
        problems.append("records of different lengths")
    return problems


def main():
    program, folder = sys.argv[1], sys.argv[2]
    failures = 0
    jobs = 0
    with open(os.path.join(folder, "jobs.txt"), encoding="utf-8") as listing:
        for line in listing:
            if not line.strip() or line.startswith("#"):
                continue
            name, *arguments = line.split()
            jobs += 1
            for problem in check(program, folder, name, arguments):
                print(f"{name}: {problem}")
                failures += 1
    print(f"{jobs} jobs read back, {failures} problems")
    return 1 if failures or jobs == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
