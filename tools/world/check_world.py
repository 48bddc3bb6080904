#!/usr/bin/env python3
"""Quick self-check of the generated tables under assets/data/ (run by hand
after regenerating): sizes, rating spread, ids, nationalities and the table
format rules the app's loader relies on."""

import collections
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "data"))
if len(sys.argv) > 1:
    DATA = sys.argv[1]

problems = []


def fail(msg):
    problems.append(msg)


def read(name):
    with open(os.path.join(DATA, name), "rb") as fh:
        raw = fh.read()
    if raw.endswith(b"\n"):
        fail(f"{name}: ends with a line feed")
    if b"\r" in raw:
        fail(f"{name}: carriage return")
    text = raw.decode("utf-8")
    return raw, [line.split(";") for line in text.split("\n")]


with open(os.path.join(HERE, "flag_countries.txt"), encoding="utf-8") as fh:
    flag_names = {line.strip() for line in fh if line.strip()}
with open(os.path.join(DATA, "leagues.json"), encoding="utf-8") as fh:
    leagues = json.load(fh)
efigs = set(leagues["efigsLeagueIds"])
if len(efigs) != 5 or not all(isinstance(x, str) for x in efigs):
    fail("efigsLeagueIds must be five texts")

total_bytes = 0
for stem, gender_leagues in (("male", "maleLeagues"), ("female", "femaleLeagues")):
    league_ids = {lg["id"] for lg in leagues[gender_leagues]}
    raw, teams = read(stem + "_teams.csv")
    total_bytes += len(raw)
    team_league = {row[0]: row[2] for row in teams[1:]}
    for row in teams[1:]:
        if row[2] not in league_ids:
            fail(f"{stem} team {row[0]}: unknown league {row[2]}")
    raw, coaches = read(stem + "_coaches.csv")
    total_bytes += len(raw)
    for row in coaches[1:]:
        if row[2] not in team_league:
            fail(f"{stem} coach {row[0]}: unknown team")
        if row[3] not in flag_names:
            fail(f"{stem} coach {row[0]}: nationality {row[3]!r} has no flag")
    print(f"{stem}: {len(teams) - 1} teams in {len(league_ids)} leagues, "
          f"{len(coaches) - 1} coaches")

    raw, rows = read(stem + "_players.csv")
    total_bytes += len(raw)
    header, rows = rows[0], rows[1:]
    if len(header) != 21:
        fail(f"{stem}: header has {len(header)} fields")
    per_ed = collections.Counter()
    seen = collections.defaultdict(set)
    ratings = collections.defaultdict(list)
    digits = collections.Counter()
    ids_all = collections.defaultdict(set)
    nat = collections.Counter()
    empty_nt = 0
    non_ascii = mono = 0
    gk_bad = 0
    for n, row in enumerate(rows, start=1):
        if len(row) != 21:
            fail(f"{stem} row {n}: {len(row)} fields")
            continue
        pid, version, name, pos, overall = row[:5]
        ed = version.split(".")[0]
        if "." not in version or not ed.isdigit():
            fail(f"{stem} row {n}: version {version!r}")
        if not overall.isdigit() or not all(v.isdigit() for v in row[9:21]):
            fail(f"{stem} row {n}: a rating is not an integer")
            continue
        per_ed[ed] += 1
        if pid in seen[ed]:
            fail(f"{stem} row {n}: id {pid} twice in edition {ed}")
        seen[ed].add(pid)
        ids_all[ed].add(pid)
        digits[len(pid)] += 1
        ratings[ed].append(int(overall))
        if row[7] not in flag_names:
            fail(f"{stem} row {n}: nationality {row[7]!r} has no flag")
        nat[row[7]] += 1
        if team_league.get(row[5]) != row[6]:
            fail(f"{stem} row {n}: team {row[5]} and league {row[6]} disagree")
        if not row[8]:
            empty_nt += 1
        if any(ord(ch) > 127 for ch in name):
            non_ascii += 1
        if " " not in name:
            mono += 1
        is_gk = pos == "GK"
        gk_mean = sum(int(v) for v in row[15:20]) / 5
        out_mean = sum(int(v) for v in row[9:15]) / 6
        if is_gk != (gk_mean > out_mean):
            gk_bad += 1
    print(f"{stem} players: {len(rows)} rows; per edition "
          + ", ".join(f"{e}: {per_ed[e]}" for e in sorted(per_ed)))
    for ed in sorted(ratings):
        r = ratings[ed]
        top = sum(1 for v in r if v >= 83)
        bulk = sum(1 for v in r if 60 <= v <= 75)
        low = sum(1 for v in r if v < 50)
        print(f"  edition {ed}: overall {min(r)}-{max(r)}, mean {sum(r) / len(r):.1f}, "
              f">=83 {top} ({100 * top / len(r):.1f}%), 60-75 {100 * bulk / len(r):.0f}%, "
              f"<50 {100 * low / len(r):.1f}%, >=90 {sum(1 for v in r if v >= 90)}")
    eds = sorted(ids_all)
    if len(eds) == 3:
        a, b, c = (ids_all[e] for e in eds)
        print(f"  ids in all three editions {len(a & b & c)}, in one only "
              f"{len((a - b - c) | (b - a - c) | (c - a - b))}")
    print("  id digits: " + ", ".join(f"{k}: {100 * v / len(rows):.1f}%"
                                      for k, v in sorted(digits.items())))
    print(f"  {len(nat)} nationalities; top: "
          + ", ".join(f"{k} {v}" for k, v in nat.most_common(8)))
    print(f"  names with non-ASCII letters {100 * non_ascii / len(rows):.0f}%, "
          f"one-word names {100 * mono / len(rows):.1f}%, empty national team {empty_nt}, "
          f"keeper attributes out of place {gk_bad}")

print(f"total size {total_bytes / 1e6:.1f} MB")
if problems:
    print(f"{len(problems)} problems:")
    for p in problems[:40]:
        print("  " + p)
    sys.exit(1)
print("all checks passed")
