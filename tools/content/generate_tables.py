#!/usr/bin/env python3
"""Writes the shipped content tables and the picture manifest from films.py and texts.py.

    python3 tools/content/generate_tables.py [assets-folder]

The CSV files it writes are what the game ships; after generation they may be edited in a
spreadsheet like any authored table. Output is deterministic: the same input gives the same files.
"""

import csv
import pathlib
import random
import sys

from films import CHALLENGE_CLUES, CLUES, FILMS
from texts import TEXTS

PLAYABLE_LEVELS = 200
CHALLENGE_LEVELS = 84
RANDOM_FILM = "RANDOM_FILM"

LEVEL_FIELDS = ["filmid", "objectimageid", "coloringadapted", "imagestatus", "objectdesc", "challenge1",
                "challenge2", "objectimageurl", "film2", "film3", "film4", "difficulty", "difficultydata",
                "actioninit", "actionwin", "actionfail", "actionfail2", "actionfail3", "timeforaction",
                "timedaction"]
CHALLENGE_FIELDS = ["filmid", "objectimageid", "imagestatus", "objectdesc", "objectimageurl", "film2", "film3",
                    "film4", "difficulty", "difficultydata", "actionwin", "actionfail", "actionfail2",
                    "actionfail3", "timeforaction", "timedaction", "challenge1", "challenge2"]
FILM_FIELDS = ["filmid", "objects", "genre", "subgenre", "en", "es", "objetoporhacer", "childmode", "showtype"]
MINIGAME_FIELDS = ["actionid", "minigame", "difficulty", "film1", "film2", "film3", "film4", "film5", "film6",
                   "film7", "film8"]
TRANSLATION_FIELDS = ["key", "es", "en"]

PICTURE_URL = "noto-color-emoji:"


class Film:
    def __init__(self, row):
        (self.id, self.en, self.es, self.genre, self.subgenre, self.audience, self.tier, objects) = row
        self.objects = [Object(self, i, text) for i, text in enumerate(objects)]


class Object:
    def __init__(self, film, index, text):
        suffix, codes, self.desc, self.tag1, self.tag2, colours = text.split("|")
        self.film = film
        self.id = f"{film.id}_{suffix}"
        self.codes = codes
        self.colours = int(colours)
        self.tier = min(2, film.tier + (1 if index > 0 else 0))


def check_object_ids(objects):
    """Minigames remember used objects in one text and test membership by substring."""
    ids = [o.id for o in objects] + ["title"]
    for a in ids:
        for b in ids:
            if a != b and a in b:
                sys.exit(f"object ID {a} is part of {b}")


def read_answer_groups(path):
    """Film ID -> the IDs it shares a franchise, universe or motif group with (AnswerGroups.txt)."""
    related = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        _, members = line.split(":", 1)
        members = members.split()
        for fid in members:
            related.setdefault(fid, set()).update(m for m in members if m != fid)
    return related


ANSWER_GROUPS = read_answer_groups(pathlib.Path(__file__).resolve().parent / "AnswerGroups.txt")


def wrong_answers(film, films, rng, count, related=None, strict_audience=False):
    """Films a player could mix up with `film`: same genre first, then same subgenre, then same audience.
    Never one of its group (a franchise, a universe, a motif): that would be a second right answer.
    `related` maps a film ID to the films of its groups (the packaged groups when none); with
    `strict_audience` every pick keeps to the film's audience and a subgenre may match a genre."""
    related = (ANSWER_GROUPS if related is None else related).get(film.id, set())

    def pool(test):
        return [f for f in films if f is not film and f.id not in related and test(f)]
    family = {"Child", "All"}
    same_audience = (lambda f: f.audience in family) if film.audience in family else (lambda f: f.audience == "Adult")
    if strict_audience:
        def same_subgenre(f):
            return same_audience(f) and film.subgenre in (f.subgenre, f.genre)
    else:
        def same_subgenre(f):
            return f.subgenre == film.subgenre
    chosen = []
    for candidates in (pool(lambda f: f.genre == film.genre and same_audience(f)),
                       pool(same_subgenre),
                       pool(same_audience)):
        rng.shuffle(candidates)
        for f in candidates:
            if len(chosen) == count:
                return chosen
            if f.id not in chosen:
                chosen.append(f.id)
    return chosen


def answer_count(level):
    if level <= 6:
        return 1
    if level <= 20:
        return 2
    return 3


def schedule_prizes():
    gaps = [10, 9, 11, 8, 12, 10, 11, 9, 12, 8]
    prizes, level, i = [], 10, 0
    while level < PLAYABLE_LEVELS:
        prizes.append(level)
        level += gaps[i % len(gaps)]
        i += 1
    return prizes


# The first levels: pictures nobody misses.
STARTERS = ["finding_nemo_clownfish", "lion_king_lion", "frozen_snowman", "jaws_shark", "harry_potter_owl",
            "up_balloon", "lotr_fellowship_ring", "toy_story_cowboy", "ghostbusters_ghost", "titanic_ship"]
TUTORIALS = {1: "Show_Tuto_GamePlay__0", 3: "Show_Tuto_Glasses__1", 5: "Show_Tuto_Star__2",
             7: "Show_Tuto_Share__3", 9: "Show_Tuto_Live_per_star__4", 12: "Show_Tuto_Google_Games__5"}
SHARES = [15, 47, 88, 131, 173]
RATES = [26, 68, 112, 155]
ROULETTES = [36, 79, 123, 166, 190]
WINS = [2, 6, 17, 23, 33, 42, 54, 62, 74, 84, 95, 104, 117, 128, 138, 147, 158, 169, 181, 194]
MINIGAME_KINDS = [("Gif", "Game01_Gif", 8), ("4Obj", "Game02_4Obj", 4), ("Pixel", "Game03_Pixel", 4),
                  ("Color", "Game04_Color", 1)]
RANDOM_MINIGAMES = ["MinigameGifRamdom", "Minigame4ObjRandom", "MinigamePixelRandom", "MinigameColorRandom"]


def level_actions():
    """Action columns by level number: tutorials first, surprises every 8 to 12 levels, popups now and then."""
    actions = {}

    def put(level, column, value):
        actions.setdefault(level, {})
        if column in actions[level]:
            sys.exit(f"level {level} has two {column} actions")
        actions[level][column] = value

    for level, page in TUTORIALS.items():
        put(level, "actioninit", page)
        put(level, "actionwin", "Dismiss_Tuto")
    for level in (4, 6, 8):
        put(level, "actionfail", "Show_Tuto_Glasses__1")
        put(level, "actionfail2", "Show_Tuto_Star__2")
    for level in schedule_prizes():
        put(level, "actionwin", "Show_prize")
    for name, levels in (("Show_share", SHARES), ("Show_rate", RATES), ("Show_roulette", ROULETTES),
                         ("Show_win", WINS)):
        for level in levels:
            while "actionwin" in actions.get(level, {}):
                level += 1
            put(level, "actionwin", name)
    put(PLAYABLE_LEVELS, "actionwin", "Show_End_Game")
    return actions


def minigame_levels():
    """Level number -> authored minigame ID, every 8 levels from level 14; some levels draw one at random."""
    plan, n = {}, 0
    for level in range(14, PLAYABLE_LEVELS - 2, 8):
        if level % 5 == 0:
            plan[level] = RANDOM_MINIGAMES[n % 4]
        else:
            kind = MINIGAME_KINDS[n % 4][0]
            plan[level] = f"Minigame{kind}{n // 4 + 1:02d}"
        n += 1
    return plan


# The action columns of a level that does nothing before, on or after its answer.
NO_ACTIONS = dict(actionwin="", actionfail="", actionfail2="", actionfail3="", timeforaction=0, timedaction="")


def clue_id(fid):
    return f"CLUE_{fid.upper()}"


def main_levels(films, by_id, pictures, clue_films, minigames, rng):
    """The rows of the level table, and the objects in the order the player meets them."""
    # Clue levels spread evenly from level 11 on.
    step = (PLAYABLE_LEVELS - 12) / len(clue_films)
    clue_at = {11 + round(i * step): fid for i, fid in enumerate(clue_films)}
    actions = level_actions()
    seen_objects = []
    rows = []
    pictures = iter(pictures)
    for level in range(1, PLAYABLE_LEVELS + 1):
        if level in clue_at:
            film = by_id[clue_at[level]]
            obj_id, status, colours, desc = clue_id(film.id), "Text", 0, "Clue: " + CLUES[film.id][0]
            tag1 = tag2 = ""
        else:
            obj = next(pictures)
            film, obj_id, status, colours, desc = obj.film, obj.id, "", obj.colours, obj.desc
            tag1, tag2 = obj.tag1, obj.tag2
            seen_objects.append(obj)
        wrong = wrong_answers(film, films, rng, answer_count(level))
        # A film drawn at run time knows no groups: films that have one get fixed answers only.
        if level > 20 and level % 5 == 3 and film.id not in ANSWER_GROUPS:
            wrong[-1] = RANDOM_FILM
        wrong += [""] * (3 - len(wrong))
        row = dict(filmid=film.id, objectimageid=obj_id, coloringadapted=colours, imagestatus=status,
                   objectdesc=desc, challenge1=tag1, challenge2=tag2,
                   objectimageurl="" if status else PICTURE_URL + obj_id, film2=wrong[0], film3=wrong[1],
                   film4=wrong[2], difficulty=f"{2.0 * (level - 1) / (PLAYABLE_LEVELS - 1):.2f}",
                   difficultydata=film.tier, actioninit="", **NO_ACTIONS)
        row.update(actions.get(level, {}))
        if level in minigames:
            row["actioninit"] = minigames[level]
        if status == "Text" and level < 60:
            row["timeforaction"], row["timedaction"] = 25, "Show_Tuto_Glasses__1"
        rows.append(row)
    rows.append(dict({k: "" for k in LEVEL_FIELDS}, filmid="Title", objectimageid="title",
                     coloringadapted=0, objectdesc="Closing row of the level table",
                     objectimageurl=PICTURE_URL + "title", difficulty="2.00", difficultydata=2,
                     actioninit="Show_End_Game", timeforaction=0))
    return rows, seen_objects


def challenge_levels(films, by_id, objects, clue_films, rng):
    """Picture levels of `objects` with answers of their own, then the last four clue films."""
    rows = []
    for i, obj in enumerate(objects[:CHALLENGE_LEVELS - 4]):
        wrong = wrong_answers(obj.film, films, rng, 3)
        rows.append(dict(filmid=obj.film.id, objectimageid=obj.id, imagestatus="", objectdesc=obj.desc,
                         objectimageurl=PICTURE_URL + obj.id, film2=wrong[0], film3=wrong[1],
                         film4=wrong[2] if i % 6 or obj.film.id in ANSWER_GROUPS else RANDOM_FILM,
                         difficulty=f"{min(2.0, obj.tier + rng.random() * 0.9):.2f}", difficultydata=obj.tier,
                         challenge1=obj.tag1, challenge2=obj.tag2, **NO_ACTIONS))
    for fid in clue_films[-4:]:
        film = by_id[fid]
        wrong = wrong_answers(film, films, rng, 3)
        rows.append(dict(filmid=fid, objectimageid=clue_id(fid), imagestatus="Text",
                         objectdesc="Clue: " + CLUES[fid][0], objectimageurl="", film2=wrong[0], film3=wrong[1],
                         film4=wrong[2], difficulty=f"{min(2.0, film.tier + 0.5):.2f}", difficultydata=film.tier,
                         challenge1="CLUE", challenge2="", **NO_ACTIONS))
    # Their own draw, so the tables after this one come out as before.
    clue_rng = random.Random(2026)
    for fid in sorted(CHALLENGE_CLUES):
        film = by_id[fid]
        wrong = wrong_answers(film, films, clue_rng, 3)
        rows.append(dict(filmid=fid, objectimageid=clue_id(fid), imagestatus="Text",
                         objectdesc="Clue: " + CHALLENGE_CLUES[fid][0], objectimageurl="", film2=wrong[0],
                         film3=wrong[1], film4=wrong[2], difficulty=f"{min(2.0, film.tier + 0.5):.2f}",
                         difficultydata=film.tier, challenge1="CLUE", challenge2="", **NO_ACTIONS))
    return rows


def minigame_actions(minigames, seen_objects, rng):
    """Authored minigames use objects of levels the player has already passed; then one random row per kind."""
    def row(action, minigame, difficulty, ids):
        ids = ids + [""] * (8 - len(ids))
        return dict(actionid=action, minigame=minigame, difficulty=difficulty,
                    **{f"film{i + 1}": v for i, v in enumerate(ids)})

    rows = []
    for level, action in sorted(minigames.items()):
        if action in RANDOM_MINIGAMES:
            continue
        kind = next(k for k in MINIGAME_KINDS if action.startswith("Minigame" + k[0]))
        passed = [o for o in seen_objects[:level - 1] if kind[1] != "Game04_Color" or o.colours > 0]
        picked = rng.sample(passed, kind[2])
        rows.append(row(action, kind[1], min(2, level // 70), [o.id for o in picked]))
    for action, (_, minigame, count) in zip(RANDOM_MINIGAMES, MINIGAME_KINDS):
        rows.append(row(action, minigame, 1, ["RANDOM"] * count))
    return rows


def write_manifest(path, objects):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("# Object pictures: object image ID, then the emoji's code points (hex, joined by '-').\n")
        out.write("# Rendered from the Noto Color Emoji font at build time into FilmsObjects/<ID>.png.\n")
        out.write("title 1F3AC\n")
        for obj in objects:
            out.write(f"{obj.id} {obj.codes}\n")


def build(assets):
    films = [Film(row) for row in FILMS]
    by_id = {f.id: f for f in films}
    objects = [o for f in films for o in f.objects]
    check_object_ids(objects)
    rng = random.Random(2024)

    # Every film once before any film twice: each film's best-known object, easy films first and
    # the harder ones after them; the films of the clue levels come last among them, so the first
    # hundred levels never ask for one film twice. Then the films' other objects.
    starter_films = {o.film.id for o in objects if o.id in STARTERS}
    clue_films = sorted(CLUES, key=lambda fid: (fid in starter_films, by_id[fid].tier, fid))
    ordered = sorted(objects, key=lambda o: (o.id not in STARTERS, STARTERS.index(o.id) if o.id in STARTERS else 0,
                                             o.film.objects.index(o) > 0, o.film.id in CLUES, o.tier,
                                             rng.random()))
    picture_count = PLAYABLE_LEVELS - len(clue_films)
    main_pictures, spare_pictures = ordered[:picture_count], ordered[picture_count:]

    minigames = minigame_levels()
    level_rows, seen_objects = main_levels(films, by_id, main_pictures, clue_films, minigames, rng)
    # The objects the main sequence leaves out, then main objects with other answers.
    challenge_rows = challenge_levels(films, by_id, spare_pictures + main_pictures[::2], clue_films, rng)
    minigame_rows = minigame_actions(minigames, seen_objects, rng)
    film_rows = [dict(filmid=f.id, objects=" ".join(o.id for o in f.objects), genre=f.genre, subgenre=f.subgenre,
                      en=f.en, es=f.es, objetoporhacer="", childmode=f.audience,
                      showtype="film") for f in films]
    translation_rows = [dict(key=k, es=es, en=en) for k, es, en in TEXTS]
    translation_rows += [dict(key=clue_id(fid), es=es, en=en) for fid, (en, es) in sorted(CLUES.items())]
    translation_rows += [dict(key=clue_id(fid), es=es, en=en) for fid, (en, es) in sorted(CHALLENGE_CLUES.items())]

    tables = assets / "tables"
    write(tables / "FilmLevels.csv", LEVEL_FIELDS, level_rows)
    write(tables / "FilmChallengeLevels.csv", CHALLENGE_FIELDS, challenge_rows)
    write(tables / "Films.csv", FILM_FIELDS, film_rows)
    write(tables / "MiniGamesActions.csv", MINIGAME_FIELDS, minigame_rows)
    write(tables / "Translation.csv", TRANSLATION_FIELDS, translation_rows)
    write_manifest(assets / "FilmsObjects.manifest", objects)
    print(f"{len(film_rows)} films, {len(level_rows)} levels, {len(challenge_rows)} challenge levels, "
          f"{len(minigame_rows)} minigames, {len(translation_rows)} texts, {len(objects) + 1} pictures")


def write(path, fields, rows):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=fields, lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)


if __name__ == "__main__":
    root = pathlib.Path(__file__).resolve().parents[2]
    build(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets")
