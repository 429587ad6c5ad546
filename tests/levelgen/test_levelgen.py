"""The level generator and its reach check."""
import filecmp
import math
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.environ.get("SENTINEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levelgen"))
import reach  # noqa: E402

G = 4480


def ground(x0, x1, y=G):
    return dict(name="eu_ground_100.level", cx=(x0 + x1) / 2, cy=y + 54, w=x1 - x0, h=128, kind="block",
                collide=2, speed=None)


def platform(x0, x1, y):
    return dict(name="eu_platform_100.level", cx=(x0 + x1) / 2, cy=y + 18, w=x1 - x0, h=48, kind="block",
                collide=0, speed=None)


def wall(x, top):
    return dict(name="eu_wall_200.level", cx=x, cy=top + 100, w=64, h=200, kind="block", collide=22,
                speed=None)


def spikes(x0, x1, y):
    return [dict(name="eu_hazard.level", cx=x + 50, cy=y - 24, w=100, h=48, kind="item", collide=21,
                 speed=None) for x in range(x0, x1, 100)]


def finish(x, y=G):
    return dict(name="obj_finish.level", cx=x, cy=y - 128, w=160, h=256, kind="item", collide=20, speed=None)


def coin(x, y):
    return dict(name="moneta.level", cx=x, cy=y, w=32, h=32, kind="item", collide=12, speed=None)


def trampoline(x, y=G):
    return dict(name="eu_trampoline.level", cx=x, cy=y - 28, w=100, h=56, kind="block", collide=10,
                speed=None)


def level(*parts):
    objects = []
    for p in parts:
        objects += p if isinstance(p, list) else [p]
    return objects


def spike_pit(x0, x1):
    """A gap in the ground between x0 and x1 with spikes on its floor."""
    return [ground(x0, x1, G + 200)] + spikes(x0, x1, G + 200)


class ReachCheck(unittest.TestCase):
    def test_small_levels(self):
        reach_on_foot = reach.jump_reach(0, False) * reach.MARGIN
        reach_mounted = reach.jump_reach(0, True) * reach.MARGIN
        cases = [
            # name, mounted, objects, what is out of reach (a word of each problem)
            ("flat run", False, level(ground(0, 2000), finish(1500)), []),
            ("gap the hero clears", False,
             level(ground(0, 800), spike_pit(800, 900), ground(900, 2000), finish(1500)), []),
            ("gap too wide on foot", False,
             level(ground(0, 800), spike_pit(800, 800 + int(reach_on_foot) + 40),
                   ground(800 + int(reach_on_foot) + 40, 2000), finish(1500)), ["finish"]),
            ("the same gap mounted", True,
             level(ground(0, 800), spike_pit(800, 800 + int(reach_on_foot) + 40),
                   ground(800 + int(reach_on_foot) + 40, 2000), finish(1500)), []),
            ("gap too wide mounted", True,
             level(ground(0, 800), spike_pit(800, 800 + int(reach_mounted) + 40),
                   ground(800 + int(reach_mounted) + 40, 2000), finish(1500)), ["finish"]),
            ("platform one jump up over spikes", True,
             level(ground(0, 800), spike_pit(800, 1400), platform(900, 1300, G - 90), ground(1400, 2400),
                   finish(2000)), []),
            ("platform too high to land on", True,
             level(ground(0, 800), spike_pit(800, 1400), platform(900, 1300, G - 180), ground(1400, 2400),
                   finish(2000)), ["finish"]),
            ("wall top caught from beside it", True,
             level(ground(0, 800), wall(832, G - 200), ground(864, 2000, G - 200), finish(1500, G - 200)), []),
            ("wall too high to catch", True,
             level(ground(0, 800), wall(832, G - 300), ground(864, 2000, G - 300), finish(1500, G - 300)),
             ["finish"]),
            ("finish over a pit", True, level(ground(0, 800), spike_pit(800, 1800), finish(1300)), ["finish"]),
            ("a jumpable hole with no floor", True,
             level(ground(0, 800), ground(880, 2000), finish(1500)), ["hole"]),
            ("coin over the jump and one far above", True,
             level(ground(0, 800), spike_pit(800, 900), ground(900, 2000), finish(1500), coin(850, G - 120),
                   coin(400, G - 500)), ["moneta"]),
            ("shelf reached by a trampoline", True,
             level(ground(0, 2000), trampoline(600), platform(650, 950, G - 620), coin(800, G - 660),
                   finish(1500)), []),
        ]
        meant = level(ground(0, 800), ground(880, 2000), finish(1500))
        self.assertEqual(reach.problems(meant, 100, G, True, falls=[(800, 880)]), [])
        for name, mounted, objects, missing in cases:
            with self.subTest(name):
                found = reach.problems(objects, 100, G, mounted)
                self.assertEqual(len(found), len(missing), found)
                for word, problem in zip(missing, found):
                    self.assertIn(word, problem)

    def test_start_in_the_air_is_refused(self):
        self.assertEqual(reach.problems(level(ground(500, 2000), finish(1500)), 100, G, True),
                         ["the start stands on no surface"])

    def test_jump_measures_follow_the_controller(self):
        # 35 ticks of rise under 0.2 from 7.0 (126 px), then the fall back to the same height
        self.assertEqual(reach.RISE_T, 35)
        self.assertAlmostEqual(reach.RISE_H, 126, delta=1)
        self.assertGreater(reach.jump_reach(-200, True), reach.jump_reach(0, True))
        self.assertGreater(reach.jump_reach(0, True), reach.jump_reach(90, True))
        self.assertEqual(reach.jump_reach(200, True), 0)


class StageReach(unittest.TestCase):
    def test_throws_reach_what_lies_on_some_arc_and_nothing_above_the_first_line(self):
        catapult = (200, 470)
        # the stone leaves at 45 degrees: nothing above that line is ever hit
        cases = [("coin down the arc", coin(600, 300), True), ("coin high and far", coin(700, 120), True),
                 ("coin above the line", coin(300, 150), False),
                 ("dormant crate above the line", dict(coin(380, 60), name="obj_crate_60.level", kind="physics",
                                                       collide=9, dormant=True), False),
                 ("coin past the net", coin(900, 400), False)]
        for name, thing, hit in cases:
            with self.subTest(name):
                self.assertEqual(reach.stage_problems([thing], *catapult) == [], hit)


class Generator(unittest.TestCase):
    def test_regenerating_writes_the_committed_maps_and_every_level_is_reachable(self):
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "levelgen", "levelgen.py"),
                                  "--out", out], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout[-2000:] + run.stderr[-2000:])
            maps = os.path.join(ROOT, "assets", "maps")
            names = sorted(n for n in os.listdir(out))
            self.assertIn("step98.tmx", names)
            _, differ, missing = filecmp.cmpfiles(maps, out, names, shallow=False)
            self.assertEqual(differ + missing, [], "assets/maps differs from what tools/levelgen writes")


class CrouchStretches(unittest.TestCase):
    """Thorns at head height are passed crouching, on foot and mounted."""

    # The hero's collision bodies: tops above the feet (his centre is 80 px above them).
    CROUCHED_TOP = {False: 80, True: 90}
    STANDING_TOP = {False: 100, True: 120}
    THORN_HALF_H = 16

    def test_a_crouched_hero_fits_under_every_thorn_and_a_standing_one_does_not(self):
        import levelgen
        pieces = levelgen.read_pieces(os.path.join(ROOT, "assets", "images", "level_pieces.txt"))
        with tempfile.TemporaryDirectory() as out:
            gids = levelgen.write_tileset(pieces, os.path.join(out, "pieces.tsx"))
        for step in levelgen.WALK_STEPS:
            L = levelgen.build_walk(step, pieces, gids)
            for t in (o for o in L.placed if o["kind"] == "physics" and "_hazard" in o["name"]):
                feet = min(o["cy"] - o["h"] / 2 + 10 for o in L.placed
                           if "_ground_" in o["name"] and abs(o["cx"] - t["cx"]) < o["w"] / 2)
                bottom = t["cy"] + self.THORN_HALF_H
                with self.subTest(step=step, x=t["cx"]):
                    # room for a few pixels of the camera's sway
                    self.assertGreaterEqual(feet - self.CROUCHED_TOP[L.mounted] - bottom, 4)
                    self.assertLess(feet - self.STANDING_TOP[L.mounted], bottom)


class SwingingLogs(unittest.TestCase):
    """A log swinging on its joint sweeps free air: no shelf or block stands in its way."""

    LOG_REACH = 132  # from the joint to the log's far end
    SWING = math.radians(50)

    def test_no_solid_stands_in_a_logs_sweep(self):
        import levelgen
        pieces = levelgen.read_pieces(os.path.join(ROOT, "assets", "images", "level_pieces.txt"))
        with tempfile.TemporaryDirectory() as out:
            gids = levelgen.write_tileset(pieces, os.path.join(out, "pieces.tsx"))
        for step in levelgen.WALK_STEPS:
            L = levelgen.build_walk(step, pieces, gids)
            solids = [o for o in L.placed if o["kind"] in ("block", "target") and "_ground_" not in o["name"]]
            for log in (o for o in L.placed if "beam" in o["name"]):
                # the joint stands half a log and a little above the log's centre, against its turn
                r = math.radians(log["rotation"])
                ax = log["cx"] + math.sin(r) * (self.LOG_REACH - log["h"] / 2)
                ay = log["cy"] - math.cos(r) * (self.LOG_REACH - log["h"] / 2)
                half = math.sin(self.SWING) * self.LOG_REACH + log["w"] / 2
                for o in solids:
                    apart = (o["cx"] + o["w"] / 2 < ax - half or o["cx"] - o["w"] / 2 > ax + half or
                             o["cy"] + o["h"] / 2 < ay or o["cy"] - o["h"] / 2 > ay + self.LOG_REACH)
                    with self.subTest(step=step, log=round(ax), solid=o["name"]):
                        self.assertTrue(apart)


if __name__ == "__main__":
    unittest.main()
