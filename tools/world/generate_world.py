#!/usr/bin/env python3
"""Generates the fictional football world that the app ships: the men's and
women's player, team and coach tables (";"-separated, three editions) and
the league list, under assets/data/.

Everything comes from one seeded random generator, so a rerun writes the
same bytes. Players are followed through the editions: they age, get better
or worse, change clubs, retire, and new ones debut to fill the squads.

    python3 tools/world/generate_world.py            # writes assets/data/
    python3 tools/world/generate_world.py --flag-table countries.json
        # also rewrites flag_countries.txt from the flag set's name table
"""

import argparse
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the tool folder free of caches

import avoid  # noqa: E402
import flags  # noqa: E402
import names  # noqa: E402
import nations  # noqa: E402
import places  # noqa: E402

SEED = 5171922
EDITIONS = (22, 23, 24)
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
FLAG_COUNTRIES = os.path.join(HERE, "flag_countries.txt")

PLAYER_HEADER = ("player_id;version;name;player_positions;overall;club_team_id;league_id;"
                 "nationality_name;nationality_id;pace;shooting;passing;dribbling;defending;"
                 "physic;goalkeeping_diving;goalkeeping_handling;goalkeeping_kicking;"
                 "goalkeeping_positioning;goalkeeping_reflexes;goalkeeping_speed")
TEAM_HEADER = "team_id;team_name;league_id;country"
COACH_HEADER = "coach_id;name;team_id;nationality"

# Outfield attribute offsets from the overall rating, per main position:
# pace, shooting, passing, dribbling, defending, physic.
PROFILE = {
    "ST": (0, 2, -12, -3, -45, -4),
    "CF": (0, 0, -5, 1, -45, -10),
    "LW": (5, -5, -6, 2, -45, -20), "RW": (5, -5, -6, 2, -45, -20),
    "LM": (3, -10, -3, 0, -30, -15), "RM": (3, -10, -3, 0, -30, -15),
    "CAM": (-3, -5, 1, 2, -40, -18),
    "CM": (-10, -12, 0, -3, -12, -6),
    "CDM": (-15, -20, -6, -10, 0, 2),
    "LB": (2, -30, -8, -8, -3, -7), "RB": (2, -30, -8, -8, -3, -7),
    "LWB": (4, -25, -6, -5, -6, -8), "RWB": (4, -25, -6, -5, -6, -8),
    "CB": (-15, -40, -20, -25, 3, 3),
}

SECONDARY = {
    "CB": ["CDM", "RB", "LB"],
    "LB": ["LWB", "LM", "CB"], "RB": ["RWB", "RM", "CB"],
    "LWB": ["LB", "LM"], "RWB": ["RB", "RM"],
    "CDM": ["CM", "CB"],
    "CM": ["CDM", "CAM", "RM", "LM"],
    "CAM": ["CM", "CF", "LW", "RW"],
    "LM": ["LW", "LB", "CM", "RM"], "RM": ["RW", "RB", "CM", "LM"],
    "LW": ["LM", "ST", "RW", "CAM"], "RW": ["RM", "ST", "LW", "CAM"],
    "CF": ["ST", "CAM"],
    "ST": ["CF", "LW", "RW"],
}

GROUPS = {
    "GK": ["GK"],
    "CB": ["CB"],
    "FB": ["LB", "RB", "LB", "RB", "LWB", "RWB"],
    "MID": ["CDM", "CM", "CM", "CAM"],
    "WIDE": ["LW", "RW", "LM", "RM"],
    "FWD": ["ST", "ST", "CF"],
}
GROUP_OF = {p: g for g, ps in GROUPS.items() for p in ps}
GROUP_SHARE = {"CB": 0.2, "FB": 0.17, "MID": 0.3, "WIDE": 0.17, "FWD": 0.16}

STARTERS = ["GK", "CB", "CB", "LB", "RB", "CDM", "CM", "CAM", "LW", "RW", "ST"]
ROTATION = ["GK", "CB", "CB", "FB", "MID", "MID", "WIDE", "FWD"]
SWAPS = {"LW": ("LM", 0.3), "RW": ("RM", 0.3), "LB": ("LWB", 0.1), "RB": ("RWB", 0.1),
         "CAM": ("CM", 0.25), "CDM": ("CM", 0.2), "ST": ("CF", 0.1)}


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def soft_top(overall):
    """Squeezes ratings above 84 towards 92, so that only a handful reach 90."""
    if overall > 84.0:
        overall = 84.0 + 8.0 * (1.0 - math.exp(-(overall - 84.0) / 8.0))
    return max(43.0, overall)


VOWELS = set("aeiouyäöüåøæéèáíóúâêîôûàëïœ")


def good_seam(first, second):
    """Rejects a town made of two parts that do not join well: two vowels, an
    odd double or a triple letter at the seam, or a part repeated (Holmholm)."""
    if second[:1] == " ":
        return True
    a, b = first[-1].lower(), second[0].lower()
    if a in VOWELS and b in VOWELS:
        return False
    if a == b and (a not in "lnrstmdfgpb" or first[-2:-1].lower() == a):
        return False
    return first.lower() != second.lower()


def weighted(rng, pairs):
    """pairs: list of (item, weight), in a fixed order."""
    total = sum(w for _, w in pairs)
    x = rng.random() * total
    for item, w in pairs:
        x -= w
        if x < 0:
            return item
    return pairs[-1][0]


class Club:
    def __init__(self, cid, name, league, level, target):
        self.id = cid
        self.name = name
        self.league = league
        self.country = league["country"]
        self.level = level
        self.target = target
        self.squad = []


class Career:
    def __init__(self, female, nation, name, age22, positions, overall):
        self.female = female
        self.nation = nation
        self.name = name
        self.age22 = age22
        self.positions = positions
        self.ability = float(overall)  # before squeezing the very top
        self.growth = 1.0
        self.offsets = None
        self.gk = None
        self.seasons = {}  # edition -> row values without the id
        self.pid = None

    @property
    def overall(self):
        return soft_top(self.ability)

    @property
    def is_gk(self):
        return self.positions[0] == "GK"


class World:
    def __init__(self, seed, flag_names):
        self.rng = random.Random(seed)
        self.flag_names = set(flag_names)
        self.used_names = set()
        self.used_towns = set()
        self.used_club_names = set()
        self.careers = []
        self.check_nations()
        rng = self.rng
        nation_list = sorted(nations.NATIONS)
        men_ids = rng.sample(range(1300, 1800), len(nation_list))
        women_ids = rng.sample(range(1800, 2300), len(nation_list))
        self.national_ids = {False: dict(zip(nation_list, men_ids)),
                             True: dict(zip(nation_list, women_ids))}
        self.foreign_pool = {
            False: [(n, v[1]) for n, v in nations.NATIONS.items() if v[1] > 0],
            True: [(n, v[2]) for n, v in nations.NATIONS.items() if v[2] > 0],
        }
        free = [i for i in range(1, 130000) if not 1300 <= i < 2300]
        self.club_id_pool = iter(rng.sample(free, 2000))

    def check_nations(self):
        for nation, (regions, _, women_weight) in nations.NATIONS.items():
            if nation not in self.flag_names:
                raise SystemExit("nation without a flag name: " + nation)
            if women_weight > 0 and not any("gf" in names.REGIONS[r] for r in regions):
                raise SystemExit("no women's names for " + nation)
        for _, country, *_ in places.MEN_LEAGUES + places.WOMEN_LEAGUES:
            if country not in nations.NATIONS:
                raise SystemExit("league country is no nation: " + country)

    # --- names -------------------------------------------------------------
    def person_name(self, nation, female):
        regions = nations.NATIONS[nation][0]
        pairs = [(r, w) for r, w in regions.items() if not female or "gf" in names.REGIONS[r]]
        region = weighted(self.rng, pairs)

        def rejected(name):
            return name in self.used_names or avoid.is_avoided_person(name)

        name = names.make_name(self.rng, region, female, rejected)
        self.used_names.add(name)
        return name

    def town(self, country):
        lang = places.TOWN_LANG[country]
        if country in places.TOWN_LANG_MIX:
            lang = self.rng.choice(places.TOWN_LANG_MIX[country])
        first, second = places.TOWNS[lang]
        for _ in range(400):
            a, b = self.rng.choice(first), self.rng.choice(second)
            if not good_seam(a, b):
                continue
            town = a + b
            if lang in ("es", "la", "mx") and self.rng.random() < 0.12:
                town = self.rng.choice(("San", "Villa", "Puerto", "Santa")) + " " + town
            if town not in self.used_towns and not avoid.is_avoided_town(town):
                self.used_towns.add(town)
                return town
        raise SystemExit("ran out of town names for " + country)

    def club_name(self, country):
        forms = places.CLUB_FORMS[country]
        while True:
            name = self.rng.choice(forms).format(self.town(country))
            if name not in self.used_club_names:
                self.used_club_names.add(name)
                return name

    # --- leagues and clubs ----------------------------------------------------
    def make_leagues(self):
        rng = self.rng
        ids = rng.sample(range(4, 400), len(places.MEN_LEAGUES) + len(places.WOMEN_LEAGUES))
        self.leagues = {False: [], True: []}
        for i, entry in enumerate(places.MEN_LEAGUES + places.WOMEN_LEAGUES):
            key, country, tier, count, level, top, title = entry
            female = i >= len(places.MEN_LEAGUES)
            self.leagues[female].append({
                "female": female, "key": key, "id": str(ids[i]), "name": title, "country": country,
                "tier": tier, "teams": count, "level": level, "top": top})

    def make_clubs(self):
        rng = self.rng
        self.clubs = {False: [], True: []}
        men_by_country = {}
        for female in (False, True):
            for league in self.leagues[female]:
                n = league["teams"]
                section_names = men_by_country.get(league["country"], [])
                for r in range(n):
                    # a few strong clubs at the top, then an even slope down
                    level = (league["level"] + league["top"] * math.exp(-r / 3.6)
                             + 7.0 * (0.5 - r / max(1, n - 1)) - 1.5 + rng.gauss(0, 1.0))
                    if female:
                        target = rng.randint(18, 24)
                        if section_names and rng.random() < 0.7:
                            name = section_names.pop(0)
                        else:
                            name = self.club_name(league["country"])
                    else:
                        target = rng.randint(24, 31)
                        name = self.club_name(league["country"])
                        if league["tier"] <= 2:
                            men_by_country.setdefault(league["country"], []).append(name)
                    club = Club(next(self.club_id_pool), name, league, level, target)
                    self.clubs[female].append(club)
            for names_left in men_by_country.values():
                rng.shuffle(names_left)

    # --- players --------------------------------------------------------------
    def pick_nation(self, country, female, tier=1):
        rng = self.rng
        domestic = (places.DOMESTIC_WOMEN if female else places.DOMESTIC)[country]
        if tier > 1:
            domestic = min(0.9, domestic + 0.25)  # lower tiers sign fewer players abroad
        if rng.random() < domestic:
            return country
        affinity = (places.AFFINITY_WOMEN if female else places.AFFINITY).get(country, [])
        if affinity and rng.random() < 0.4:
            return rng.choice(affinity)
        while True:
            nation = weighted(rng, self.foreign_pool[female])
            if nation != country:
                return nation

    def positions_for(self, main):
        rng = self.rng
        if main == "GK":
            return ["GK"]
        count = weighted(rng, [(1, 0.36), (2, 0.44), (3, 0.2)])
        options = list(SECONDARY[main])
        chosen = [main]
        weights = [4, 2, 1, 1]
        while len(chosen) < count and options:
            pick = weighted(rng, list(zip(options, weights[: len(options)])))
            options.remove(pick)
            chosen.append(pick)
        return chosen

    def new_player(self, club, main, age, overall):
        rng = self.rng
        female = club.league["female"]
        nation = self.pick_nation(club.country, female, club.league["tier"])
        career = Career(female, nation, self.person_name(nation, female), age,
                        self.positions_for(main), overall)
        career.growth = clamp(rng.gauss(1.0, 0.35), 0.3, 1.9)
        if main == "GK":
            career.gk = (rng.gauss(1, 2), rng.gauss(-1, 2.5), rng.gauss(-8, 5),
                         rng.gauss(-1, 3), rng.gauss(2, 2), rng.gauss(-15, 8))
            career.offsets = (rng.gauss(45, 8), rng.gauss(18, 4), rng.gauss(0.55, 0.06),
                              rng.gauss(0.58, 0.06), rng.gauss(18, 4), rng.gauss(0.72, 0.07))
        else:
            style = rng.gauss(0, 1)
            base = PROFILE[main]
            noise = [rng.gauss(0, 4) for _ in range(6)]
            career.offsets = tuple(base[i] + noise[i] + (4 * style if i == 0 else 0)
                                   - (3 * style if i == 5 else 0) for i in range(6))
            career.gk = tuple(rng.gauss(10, 3) for _ in range(6))
        self.careers.append(career)
        club.squad.append(career)
        return career

    def group_need(self, club):
        counts = {g: 0 for g in GROUPS}
        for c in club.squad:
            counts[GROUP_OF[c.positions[0]]] += 1
        if counts["GK"] < 3:
            return "GK"
        outfield = club.target - 3
        return max(GROUP_SHARE, key=lambda g: GROUP_SHARE[g] * outfield - counts[g])

    def main_position(self, slot):
        rng = self.rng
        if slot in GROUPS:
            return rng.choice(GROUPS[slot])
        swap = SWAPS.get(slot)
        if swap and rng.random() < swap[1]:
            return swap[0]
        return slot

    def fill_first_edition(self, club):
        rng = self.rng
        level = club.level
        youth = rng.randint(3, 6)
        # every club has two or three players above the rest
        stars = rng.sample(range(1, len(STARTERS)), 3 if level >= 72 else 2)
        for i in range(club.target):
            if i < len(STARTERS):
                main = self.main_position(STARTERS[i])
                age = clamp(int(round(rng.gauss(27, 3.3))), 20, 35)
                overall = level + rng.gauss(0, 3.2)
                if i in stars:
                    overall += abs(rng.gauss(4.5, 2.0))
            elif i < len(STARTERS) + len(ROTATION):
                main = self.main_position(ROTATION[i - len(STARTERS)])
                age = clamp(int(round(rng.gauss(26, 4))), 18, 36)
                overall = level - 4 + rng.gauss(0, 3.0)
            elif i < club.target - youth:
                main = self.main_position(self.group_need(club))
                age = clamp(int(round(rng.gauss(25, 4.5))), 18, 37)
                overall = level - 8 + rng.gauss(0, 3.5)
            else:
                main = self.main_position(self.group_need(club))
                age = rng.randint(16, 20)
                overall = level - 13 + (age - 16) * 1.5 + rng.gauss(0, 4)
            if main == "GK" and age < 24 and i < 11:
                age += 5
            self.new_player(club, main, age, overall)

    def develop(self, career, age):
        rng = self.rng
        if age <= 19:
            mean, sd = 3.5, 2.4
        elif age <= 21:
            mean, sd = 2.5, 2.0
        elif age <= 24:
            mean, sd = 1.2, 1.8
        elif age <= 28:
            mean, sd = 0.3, 1.5
        elif age <= 30:
            mean, sd = -0.5, 1.4
        elif age <= 32:
            mean, sd = -1.5, 1.5
        else:
            mean, sd = -2.5, 1.8
        if mean > 0:
            mean *= career.growth
        if career.is_gk and age >= 29:
            mean += 0.8  # keepers last longer
        if career.ability > 86 and mean > 0:
            mean *= 0.5
        career.ability = clamp(career.ability + rng.gauss(mean, sd), 40.0, 99.0)

    def leaves(self, career, age, club):
        if age < 24:
            p = 0.03
        elif age < 30:
            p = 0.05
        elif age < 32:
            p = 0.1
        elif age < 34:
            p = 0.2
        elif age < 36:
            p = 0.42
        else:
            p = 0.72
        if career.is_gk and age >= 30:
            p *= 0.6
        if career.overall < club.level - 11:
            p += 0.08
        return self.rng.random() < p

    def advance(self, clubs, edition):
        rng = self.rng
        by_level = sorted(clubs, key=lambda c: c.level)
        moving = []
        for club in clubs:
            stay = []
            for c in club.squad:
                age = c.age22 + edition - 22
                self.develop(c, age)
                if self.leaves(c, age, club):
                    continue
                outgrown = c.overall - club.level
                p_move = 0.09 + (0.3 if outgrown > 3 else 0.0) + (0.1 if outgrown < -9 else 0.0)
                if rng.random() < p_move:
                    moving.append((c, club))
                else:
                    stay.append(c)
            club.squad = stay
        for c, old in moving:
            want = c.overall + rng.uniform(-1.5, 2.0) if not c.is_gk else c.overall + 0.5
            near = [k for k in by_level if abs(k.level - want) <= 2.5 and k is not old]
            if not near:
                near = sorted((k for k in by_level if k is not old),
                              key=lambda k: abs(k.level - want))[:5]
            pairs = [(k, 3.0 if k.country == old.country else 1.0) for k in near]
            weighted(rng, pairs).squad.append(c)
        for club in clubs:
            limit = club.target + 3
            if len(club.squad) > limit:
                ranked = sorted(club.squad, key=lambda c: c.overall)
                gks = sum(1 for c in club.squad if c.is_gk)
                drop = []
                for c in ranked:
                    if len(club.squad) - len(drop) <= limit:
                        break
                    if c.is_gk and gks <= 3:
                        continue
                    if c.is_gk:
                        gks -= 1
                    drop.append(c)
                club.squad = [c for c in club.squad if c not in drop]
            while len(club.squad) < club.target:
                main = self.main_position(self.group_need(club))
                if rng.random() < 0.55:
                    age = rng.randint(17, 19) - (edition - 22)
                    overall = club.level - 14 + rng.gauss(0, 4)
                else:
                    age = clamp(int(round(rng.gauss(25, 3.5))), 20, 33) - (edition - 22)
                    overall = club.level - 5 + rng.gauss(0, 4)
                self.new_player(club, main, age, overall)

    def record(self, clubs, edition):
        for club in clubs:
            for c in club.squad:
                age = c.age22 + edition - 22
                c.seasons[edition] = self.row_values(c, club, edition, age)

    def row_values(self, c, club, edition, age):
        ovr = int(round(c.overall))
        o = c.offsets
        if c.is_gk:
            gk = [clamp(int(round(ovr + d)), 30, 95) for d in c.gk[:5]]
            gk.append(clamp(int(round(ovr + c.gk[5] - max(0, age - 30))), 25, 85))
            six = [clamp(int(round(o[0] - max(0, age - 28))), 20, 72),
                   clamp(int(round(o[1])), 8, 32),
                   clamp(int(round(ovr * o[2])), 20, 75),
                   clamp(int(round(ovr * o[3])), 20, 75),
                   clamp(int(round(o[4])), 8, 32),
                   clamp(int(round(ovr * o[5])), 25, 85)]
        else:
            aging = max(0, age - 29) * 1.5
            six = [clamp(int(round(ovr + o[0] - aging)), 20, 97)]
            six += [clamp(int(round(ovr + o[i])), 15, 97) for i in range(1, 6)]
            gk = [clamp(int(round(d)), 4, 17) for d in c.gk]
        national = self.national_ids[c.female][c.nation]
        return ([f"{edition}.0", c.name, ", ".join(c.positions), ovr, club.id,
                 club.league["id"], c.nation, national] + six + gk)

    def simulate(self, female):
        clubs = self.clubs[female]
        for club in clubs:
            self.fill_first_edition(club)
        self.record(clubs, EDITIONS[0])
        for edition in EDITIONS[1:]:
            self.advance(clubs, edition)
            self.record(clubs, edition)

    def assign_player_ids(self):
        """Older players get the smaller ids, as in a long-running game whose
        ids grew with time: mostly 5 and 6 digits, a few 3-4 and 7 digits."""
        rng = self.rng
        order = sorted(range(len(self.careers)),
                       key=lambda i: (-self.careers[i].age22 + rng.gauss(0, 2.5), i))
        bands = [(0.006, 100, 1000), (0.024, 1000, 10000), (0.37, 10000, 100000),
                 (0.58, 100000, 280000), (0.02, 1000000, 1300000)]
        n = len(order)
        start = 0
        for k, (share, lo, hi) in enumerate(bands):
            count = n - start if k == len(bands) - 1 else int(round(share * n))
            ids = sorted(rng.sample(range(lo, hi), count))
            for j, pid in enumerate(ids):
                self.careers[order[start + j]].pid = pid
            start += count

    def coaches(self, female):
        rng = self.rng
        rows = []
        ids = rng.sample(range(100000, 900000), len(self.clubs[female]))
        for club, cid in zip(self.clubs[female], ids):
            if rng.random() < 0.7:
                nation = club.country
            else:
                pool = self.foreign_pool[False]
                nation = weighted(rng, pool)
            woman = female and rng.random() < 0.45
            if woman and not any("gf" in names.REGIONS[r] for r in nations.NATIONS[nation][0]):
                nation = club.country
            rows.append([cid, self.person_name(nation, woman), club.id, nation])
        return rows


def write_table(path, header, rows):
    text = "\n".join([header] + [";".join(str(v) for v in row) for row in rows])
    for row in rows:
        for v in row:
            s = str(v)
            if ";" in s or "\n" in s or "\r" in s:
                raise SystemExit("field with a separator in " + path + ": " + s)
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)  # no line feed after the last row


def build(out_dir, seed=SEED):
    with open(FLAG_COUNTRIES, encoding="utf-8") as fh:
        flag_names = [line.strip() for line in fh if line.strip()]
    world = World(seed, flag_names)
    world.make_leagues()
    world.make_clubs()
    world.simulate(False)
    world.simulate(True)
    world.assign_player_ids()
    os.makedirs(out_dir, exist_ok=True)
    for female, stem in ((False, "male"), (True, "female")):
        rows = []
        for edition in EDITIONS:
            for c in world.careers:
                if c.female == female and edition in c.seasons:
                    rows.append([c.pid] + c.seasons[edition])
        rows.sort(key=lambda r: (r[1], -r[4], r[0]))
        write_table(os.path.join(out_dir, stem + "_players.csv"), PLAYER_HEADER, rows)
        teams = [[k.id, k.name, k.league["id"], k.country] for k in world.clubs[female]]
        write_table(os.path.join(out_dir, stem + "_teams.csv"), TEAM_HEADER, teams)
        write_table(os.path.join(out_dir, stem + "_coaches.csv"), COACH_HEADER,
                    world.coaches(female))
    efigs = {lg["country"]: lg["id"] for lg in world.leagues[False] if lg["tier"] == 1}
    doc = {
        "maleLeagues": [{k: lg[k] for k in ("id", "name", "country", "tier", "teams")}
                        for lg in world.leagues[False]],
        "femaleLeagues": [{k: lg[k] for k in ("id", "name", "country", "tier", "teams")}
                          for lg in world.leagues[True]],
        "efigsLeagueIds": [efigs[c] for c in ("England", "France", "Italy", "Germany", "Spain")],
    }
    with open(os.path.join(out_dir, "leagues.json"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(json.dumps(doc, ensure_ascii=False, indent=2) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.join(REPO, "assets", "data"))
    parser.add_argument("--seed", type=int, default=SEED)
    parser.add_argument("--flag-table", help="the flag set's ISO code -> name JSON table; "
                        "rewrites flag_countries.txt from it first")
    args = parser.parse_args()
    if args.flag_table:
        derived = flags.names_from_table(args.flag_table)
        with open(FLAG_COUNTRIES, "w", encoding="utf-8", newline="\n") as fh:
            fh.write("\n".join(derived) + "\n")
    build(args.out, args.seed)


if __name__ == "__main__":
    main()
