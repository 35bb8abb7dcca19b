#!/usr/bin/env python3
"""Writes the level bundle's source (assets/bundle/) from bundle_films.py and the packaged tables.

    python3 tools/content/generate_bundle.py [repository root]

The bundle's tables hold additions to the packaged ones: a row whose key is a packaged row's key
replaces it, the others come after the packaged rows. The level table's additions are level 200
again without the end of the game, the bundle's levels, and its own closing row. The colour counts
(`coloringadapted`) already in the bundle's level table are kept; the colouring tool writes them
(see assets/tables/README.md). Output is deterministic: the same input gives the same files.
"""

import csv
import pathlib
import random
import re
import sys

from bundle_films import CLUES, FILMS, MIX_UPS
from generate_tables import (CHALLENGE_FIELDS, FILM_FIELDS, LEVEL_FIELDS, NO_ACTIONS, PICTURE_URL, RANDOM_FILM,
                             RANDOM_MINIGAMES, TRANSLATION_FIELDS, clue_id, wrong_answers, write)

STORY_FIELDS = ["objectimageid", "filmid", "year", "es", "en"]
MAX_STORY = 110  # bytes of UTF-8, so the limit holds however it is counted
PACKAGED_LEVELS = 200
LAST_PACKAGED_PRIZE = 190
PRIZE_GAPS = [11, 10, 9, 12, 8, 10, 11, 9, 12, 10]
# Every 8 levels, in step with the packaged ones (14, 22, ...); drawn from every level played so far.
MINIGAME_STEP = 8
FIRST_MINIGAME = 206
WINS_EVERY = 11
# No film comes back within this many levels.
FILM_GAP = 5
SHARES = [228, 268, 305]
RATES = [247, 292]
ROULETTES = [236, 276, 318]
FAMILY = {"Child", "All"}
# Packaged pictures whose emoji the bundle draws again, for something else: none so far.
REUSED_EMOJI = set()


class Film:
    def __init__(self, fid, en, es, genre, subgenre, audience, tier=0, year=0, objects=(), bundle=False):
        self.id, self.en, self.es = fid, en, es
        self.genre, self.subgenre, self.audience, self.tier, self.year = genre, subgenre, audience, tier, year
        self.bundle = bundle
        self.objects = [Object(self, *o) for o in objects]


class Object:
    def __init__(self, film, suffix, codes, desc, tag1, tag2, story_en, story_es):
        self.film, self.id, self.codes, self.desc = film, f"{film.id}_{suffix}", codes, desc
        self.tag1, self.tag2, self.story_en, self.story_es = tag1, tag2, story_en, story_es


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def read_groups(*paths):
    """Film ID -> the IDs it shares a group with; groups of the same name in several files are one."""
    groups = {}
    for path in paths:
        for line in path.read_text(encoding="utf-8").splitlines():
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, members = line.split(":", 1)
            groups.setdefault(name.strip(), set()).update(members.split())
    related = {}
    for members in groups.values():
        for fid in members:
            related.setdefault(fid, set()).update(m for m in members if m != fid)
    return related


def fail(message):
    sys.exit(f"generate_bundle: {message}")


def title_pattern(title):
    return re.compile(r"(?<!\w)" + re.escape(title.lower()) + r"(?!\w)")


def check_texts(films, objects):
    """Stories short enough for the card, and no story or clue that names another film."""
    titles = [(f.id, t) for f in films for t in (f.en, f.es) if len(t) >= 3]
    patterns = [(fid, t, title_pattern(t)) for fid, t in titles]
    texts = [(o.id, o.film.id, o.story_en) for o in objects] + [(o.id, o.film.id, o.story_es) for o in objects]
    for fid, (en, es, story_en, story_es) in CLUES.items():
        texts += [(clue_id(fid), fid, text) for text in (en, es, story_en, story_es)]
    for key, own, text in texts:
        if len(text.encode()) > MAX_STORY and not key.startswith("CLUE_"):
            fail(f"the story of {key} has {len(text.encode())} bytes, at most {MAX_STORY}")
        lowered = text.lower()
        for fid, title, pattern in patterns:
            if fid != own and pattern.search(lowered):
                fail(f"{key}: \"{text}\" names another film ({title})")
    for fid, (en, es, story_en, story_es) in CLUES.items():
        for text in (story_en, story_es):
            if len(text.encode()) > MAX_STORY:
                fail(f"the story of {clue_id(fid)} has {len(text.encode())} bytes, at most {MAX_STORY}")


def level_plan(bundle_films, rng):
    """The bundle's levels in play order: every film's first object before any second one, the
    family films and the others taking turns; the clue levels spread among them."""
    family = [f for f in bundle_films if f.audience in FAMILY]
    grown = [f for f in bundle_films if f.audience not in FAMILY]
    rng.shuffle(family)
    rng.shuffle(grown)
    rounds = []
    for index in range(max(len(f.objects) for f in bundle_films)):
        a = [f.objects[index] for f in family if len(f.objects) > index]
        b = [f.objects[index] for f in grown if len(f.objects) > index]
        merged = []
        while a or b:
            for side in (a, b):
                if side:
                    merged.append(side.pop(0))
        rounds += merged
    clue_films = sorted(CLUES)
    rng.shuffle(clue_films)
    plan = list(rounds)
    step = len(plan) / len(clue_films)
    for i, fid in enumerate(clue_films):
        at = round(3 + i * (step + 1))
        # Not beside a level of the same film.
        while any(film_of(item) == fid for item in plan[max(0, at - FILM_GAP):at + FILM_GAP]):
            at += 1
        plan.insert(at, ("clue", fid))
    for i, item in enumerate(plan):
        if any(film_of(other) == film_of(item) for other in plan[i + 1:i + 1 + FILM_GAP]):
            fail(f"{film_of(item)} comes back within {FILM_GAP} levels of bundle level {i + 1}")
    return plan


def film_of(item):
    return item[1] if isinstance(item, tuple) else item.film.id


def actions_by_level(first, last):
    actions = {}

    def put(level, column, value):
        while column in actions.get(level, {}) and level < last:
            level += 1
        actions.setdefault(level, {})[column] = value

    level, i = LAST_PACKAGED_PRIZE, 0
    while level + PRIZE_GAPS[i % len(PRIZE_GAPS)] < last:
        level += PRIZE_GAPS[i % len(PRIZE_GAPS)]
        put(level, "actionwin", "Show_prize")
        i += 1
    for n, level in enumerate(range(FIRST_MINIGAME, last, MINIGAME_STEP)):
        actions.setdefault(level, {})["actioninit"] = RANDOM_MINIGAMES[n % len(RANDOM_MINIGAMES)]
    for name, levels in (("Show_share", SHARES), ("Show_rate", RATES), ("Show_roulette", ROULETTES),
                         ("Show_win", range(first + 3, last - 1, WINS_EVERY))):
        for level in levels:
            if level < last:
                put(level, "actionwin", name)
    actions.setdefault(last, {})["actionwin"] = "Show_End_Game"
    return actions


def challenge_levels(objects, by_id, films, related):
    """The challenges' levels of the bundle's films: every picture, with answers and a difficulty of
    its own (the film's tier and up to the next), then the clues, tagged CLUE."""
    rows = []
    for i, obj in enumerate(objects):
        rng = random.Random("challenge " + obj.id)
        wrong = wrong_answers(obj.film, films, rng, 3, related, strict_audience=True)
        if i % 6 == 0 and obj.film.id not in related:
            wrong[-1] = RANDOM_FILM
        rows.append(dict(filmid=obj.film.id, objectimageid=obj.id, imagestatus="", objectdesc=obj.desc,
                         objectimageurl=PICTURE_URL + obj.id, film2=wrong[0], film3=wrong[1], film4=wrong[2],
                         difficulty=f"{min(2.0, obj.film.tier + rng.random() * 0.9):.2f}",
                         difficultydata=obj.film.tier, challenge1=obj.tag1, challenge2=obj.tag2, **NO_ACTIONS))
    for fid, (en, _, _, _) in sorted(CLUES.items()):
        film = by_id[fid]
        wrong = wrong_answers(film, films, random.Random("challenge " + fid), 3, related, strict_audience=True)
        rows.append(dict(filmid=fid, objectimageid=clue_id(fid), imagestatus="Text", objectdesc="Clue: " + en,
                         objectimageurl="", film2=wrong[0], film3=wrong[1], film4=wrong[2],
                         difficulty=f"{min(2.0, film.tier + 0.5):.2f}", difficultydata=film.tier, challenge1="CLUE",
                         challenge2="", **NO_ACTIONS))
    return rows


def build(root):
    assets = root / "assets"
    bundle = assets / "bundle"
    packaged_films = [Film(r["filmid"], r["en"], r["es"], r["genre"], r["subgenre"], r["childmode"])
                      for r in read_csv(assets / "tables" / "Films.csv")]
    bundle_films = [Film(*row[:8], objects=row[8], bundle=True) for row in FILMS]
    films = packaged_films + bundle_films
    by_id = {}
    for f in films:
        if f.id in by_id:
            fail(f"film {f.id} is already a film")
        by_id[f.id] = f
    for fid in CLUES:
        if fid not in by_id or not by_id[fid].bundle:
            fail(f"clue for {fid}, which is no film of the bundle")
    objects = [o for f in bundle_films for o in f.objects]

    packaged_levels = read_csv(assets / "tables" / "FilmLevels.csv")
    packaged_pictures = {}
    for line in (assets / "FilmsObjects.manifest").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            pid, codes = line.split()
            packaged_pictures.setdefault(codes, pid)
    ids = {r["objectimageid"] for r in packaged_levels} | set(packaged_pictures.values())
    seen_codes = {}
    for o in objects:
        if o.codes in packaged_pictures and o.codes not in REUSED_EMOJI:
            fail(f"{o.id} draws {o.codes}, the picture of {packaged_pictures[o.codes]}")
        if o.codes in seen_codes:
            fail(f"{o.id} draws {o.codes}, as {seen_codes[o.codes]} does")
        seen_codes[o.codes] = o.id
        for other in ids:
            if o.id in other or other in o.id:
                fail(f"object ID {o.id} and {other}: one is part of the other")
        ids.add(o.id)
    check_texts(films, objects)
    related = read_groups(root / "tools" / "content" / "AnswerGroups.txt",
                          root / "tools" / "content" / "BundleAnswerGroups.txt")
    for fid, others in MIX_UPS.items():
        related.setdefault(fid, set()).update(others)

    old_colours = {}
    levels_file = bundle / "tables" / "FilmLevels.csv"
    if levels_file.exists():
        old_colours = {r["objectimageid"]: r["coloringadapted"] for r in read_csv(levels_file)}

    rng = random.Random(2025)
    plan = level_plan(bundle_films, rng)
    first, last = PACKAGED_LEVELS + 1, PACKAGED_LEVELS + len(plan)
    actions = actions_by_level(first, last)

    # Level 200 again, without the end of the game: play goes on into the bundle.
    closing = dict(packaged_levels[-1])
    last_packaged = dict(packaged_levels[PACKAGED_LEVELS - 1])
    if last_packaged["actionwin"] != "Show_End_Game" or closing["filmid"] != "Title":
        fail("the packaged level table no longer ends as expected")
    last_packaged["actionwin"] = ""
    rows, stories = [last_packaged], []
    for level, item in enumerate(plan, start=first):
        if isinstance(item, tuple):
            film = by_id[item[1]]
            en, es, story_en, story_es = CLUES[film.id]
            obj_id, status, desc, tag1, tag2, url = clue_id(film.id), "Text", "Clue: " + en, "", "", ""
        else:
            film, obj_id, status, desc = item.film, item.id, "", item.desc
            tag1, tag2, url = item.tag1, item.tag2, PICTURE_URL + item.id
            story_en, story_es = item.story_en, item.story_es
        # A draw of its own per level: a change to one level's answers leaves the others as they are.
        wrong = wrong_answers(film, films, random.Random(obj_id), 3, related, strict_audience=True)
        if len(wrong) < 3:
            fail(f"level {level}: too few films to mix up with {film.id}")
        if level % 5 == 3 and film.id not in related:
            wrong[-1] = RANDOM_FILM
        row = dict(filmid=film.id, objectimageid=obj_id,
                   coloringadapted=0 if status else old_colours.get(obj_id, 0), imagestatus=status,
                   objectdesc=desc, challenge1=tag1, challenge2=tag2, objectimageurl=url,
                   film2=wrong[0], film3=wrong[1], film4=wrong[2], difficulty="2.00", difficultydata=film.tier,
                   actioninit="", **NO_ACTIONS)
        row.update(actions.get(level, {}))
        rows.append(row)
        stories.append(dict(objectimageid=obj_id, filmid=film.id, year=film.year, es=story_es, en=story_en))
    rows.append(closing)

    challenge_rows = challenge_levels(objects, by_id, films, related)

    film_rows = [dict(filmid=f.id, objects=" ".join(o.id for o in f.objects), genre=f.genre, subgenre=f.subgenre,
                      en=f.en, es=f.es, objetoporhacer="", childmode=f.audience, showtype="film")
                 for f in bundle_films]
    text_rows = [dict(key=clue_id(fid), es=es, en=en) for fid, (en, es, _, _) in sorted(CLUES.items())]
    tables = bundle / "tables"
    write(tables / "FilmLevels.csv", LEVEL_FIELDS, rows)
    write(tables / "FilmChallengeLevels.csv", CHALLENGE_FIELDS, challenge_rows)
    write(tables / "Films.csv", FILM_FIELDS, film_rows)
    write(tables / "Translation.csv", TRANSLATION_FIELDS, text_rows)
    write(tables / "LevelStories.csv", STORY_FIELDS, stories)
    with open(bundle / "FilmsObjects.manifest", "w", encoding="utf-8", newline="\n") as out:
        out.write("# The level bundle's object pictures: object image ID, then the emoji's code points (hex,\n")
        out.write("# joined by '-'). Rendered from the Noto Color Emoji font at build time into the bundle.\n")
        for o in objects:
            out.write(f"{o.id} {o.codes}\n")
    print(f"{len(film_rows)} films, levels {first} to {last} ({len(plan) - len(CLUES)} pictures, "
          f"{len(CLUES)} clues), closing row at {last + 1}")


if __name__ == "__main__":
    build(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
