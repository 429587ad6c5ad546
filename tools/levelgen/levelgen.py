#!/usr/bin/env python3
"""Writes the Tiled sources of the journey's 98 steps into assets/maps/.

Run once (and again after a change here); the maps it writes are committed and are
then the sources: open them in Tiled, change them, compile them with levelc.

    tools/levelgen/levelgen.py [--pieces assets/images/level_pieces.txt] [--out assets/maps]
                               [--only STEP ...]

Every walking level is a sequence of designed sections (an opening safe stretch, one
idea built through harder uses, a breather, a finish seen from afar); the sections
below are measured against the hero's movement:
  on foot 1.6 px/tick, mounted 2.6 px/tick; a jump rises 126 px in 35 ticks and falls
  back in about 37, so it clears 117 px on foot and 190 px mounted on the level;
  a platform is landed on up to about 100 px above the feet, a ledge or a wall top
  is caught up to about 240 px above them; a trampoline throws
  about 1050 px high, a hazard about 600 px.
"""
import argparse
import math
import os
import random
import xml.sax.saxutils as sx

WORLD_W, WORLD_H = 6400, 4800
TILE = 32
G0 = 4480                # walkable line of the ground
HERO_HALF = 80           # hero centre above his feet (pattern 180 high, feet 10 px up)
FOOT_GAP, RIDE_GAP = 100, 160
FOOT_STEP, RIDE_STEP = 90, 90

CONTINENTS = ["eu", "na", "sa", "an", "af", "as", "au"]
NAMES = {"eu": "Europe", "na": "North America", "sa": "South America", "an": "Antarctica",
         "af": "Africa", "as": "Asia", "au": "Australia"}

BONUS = {7, 14, 21, 28, 35, 42, 48, 56, 63, 70, 77, 84, 91}
CATAPULT = {2, 4, 6, 9, 11, 13, 16, 18, 20, 23, 25, 27, 30, 32, 34, 37, 39, 41, 44, 46, 49,
            51, 53, 55, 58, 60, 62, 65, 67, 69, 72, 74, 76, 79, 81, 83, 86, 88, 90, 93, 95, 97}


def kind_of(step):
    if step in BONUS:
        return "bonus"
    if step in CATAPULT:
        return "catapult"
    return "level"


def continent_of(step):
    out = [(1, 7), (8, 14), (15, 21), (22, 28), (29, 35), (36, 42)]
    for i, (a, b) in enumerate(out):
        if a <= step <= b:
            return CONTINENTS[i]
    if 43 <= step <= 56:
        return "au"
    back = [(57, 63, "as"), (64, 70, "af"), (71, 77, "an"), (78, 84, "sa"), (85, 91, "na"), (92, 98, "eu")]
    for a, b, c in back:
        if a <= step <= b:
            return c
    raise ValueError(step)


KIND_NAMES = {0: "decoration", 1: "animated-decoration", 2: "block", 3: "animated-block", 4: "start",
              5: "enemy", 6: "physics", 7: "animated-physics", 8: "item", 9: "target", 10: "pocket"}


def first_int(text):
    text = text.strip()
    num = ""
    for ch in text:
        if ch.isdigit():
            num += ch
        elif num:
            break
    return int(num) if num else None


def read_pieces(path):
    pieces = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            name, w, h, frames = cols[0], int(cols[1]), int(cols[2]), int(cols[3])
            if not name.endswith(".level"):
                continue
            use = cols[10] if len(cols) > 10 else ""
            speed = None
            if "Speed " in use:
                speed = first_int(use.split("Speed ", 1)[1])
            pieces[name] = dict(name=name, w=w, h=h, frames=frames, sprite=first_int(cols[5]),
                                collide=first_int(cols[6]), bw=first_int(cols[7]), bh=first_int(cols[8]),
                                z=first_int(cols[9]), speed=speed)
    return pieces


# --- writing Tiled files ----------------------------------------------------------------

def prop(name, value):
    if isinstance(value, bool):
        return '<property name="%s" type="bool" value="%s"/>' % (name, "true" if value else "false")
    if isinstance(value, int):
        return '<property name="%s" type="int" value="%d"/>' % (name, value)
    if isinstance(value, Ref):
        return '<property name="%s" type="object" value="%d"/>' % (name, value.id)
    return '<property name="%s" value=%s/>' % (name, sx.quoteattr(str(value)))


def props_xml(props, indent):
    if not props:
        return ""
    inner = "".join("%s %s\n" % (indent, prop(k, v)) for k, v in props.items())
    return "%s<properties>\n%s%s</properties>\n" % (indent, inner, indent)


def write_tileset(pieces, path):
    order = sorted(pieces)
    maxw = max(p["w"] for p in pieces.values())
    maxh = max(p["h"] for p in pieces.values())
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<tileset version="1.8" tiledversion="1.8.2" name="pieces" tilewidth="%d" tileheight="%d" '
           'tilecount="%d" columns="0">' % (maxw, maxh, len(order)),
           ' <grid orientation="orthogonal" width="1" height="1"/>']
    for i, name in enumerate(order):
        p = pieces[name]
        kind = KIND_NAMES.get(p["sprite"], "decoration")
        props = {"ImageName": name}
        if p["collide"] is not None and p["collide"] != 3 and p["sprite"] not in (0, 1):
            props["CollideType"] = p["collide"]
        if p["frames"] > 1:
            props["Frames"] = p["frames"]
            if p["speed"]:
                props["Speed"] = p["speed"]
        if p["bw"] and p["sprite"] not in (0, 1):
            props["BodyWidth"] = p["bw"]
            props["BodyHeight"] = p["bh"]
        if p["z"] is not None:
            props["Z"] = p["z"]
        out.append(' <tile id="%d" type="%s">' % (i, kind))
        out.append(props_xml(props, "  ").rstrip("\n"))
        out.append('  <image width="%d" height="%d" source="../../build/assets/images/preview/pieces/%s.png"/>'
                   % (p["w"], p["h"], name))
        out.append(' </tile>')
    out.append('</tileset>')
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return {name: i + 1 for i, name in enumerate(order)}


class Ref:
    def __init__(self, oid):
        self.id = oid


class Map:
    LAYERS = [("back", 3), ("play", None), ("front", 12), ("logic", None)]

    def __init__(self, step, kind, pieces, gids):
        self.step, self.kind, self.pieces, self.gids = step, kind, pieces, gids
        self.cc = continent_of(step)
        self.props = {"Kind": kind, "Sky": self.cc + "_sky.sky", "Background": self.cc + "_back.background"}
        self.layers = {name: [] for name, _ in self.LAYERS}
        self.next_id = 1
        self.counts = {}

    def _obj(self, layer, attrs, props):
        oid = self.next_id
        self.next_id += 1
        self.layers[layer].append((oid, attrs, props))
        return Ref(oid)

    def piece(self, name, cx, cy, layer="play", kind=None, flip=False, rotation=0, objname="", **props):
        if not name.endswith(".level"):
            name = self.cc + "_" + name + ".level"
        p = self.pieces[name]
        w, h = p["w"], p["h"]
        gid = self.gids[name] | (0x80000000 if flip else 0)
        # Tiled places a tile by its bottom-left corner and turns it about that corner.
        r = math.radians(rotation)
        dx, dy = w / 2, -h / 2
        x = cx - (dx * math.cos(r) - dy * math.sin(r))
        y = cy - (dx * math.sin(r) + dy * math.cos(r))
        attrs = {"name": objname, "type": kind or "", "gid": gid, "x": round(x, 2), "y": round(y, 2),
                 "width": w, "height": h, "rotation": rotation}
        k = kind or KIND_NAMES.get(p["sprite"], "decoration")
        if layer == "play":
            self.counts[k] = self.counts.get(k, 0) + 1
        return self._obj(layer, attrs, props)

    def rect(self, kind, cx, cy, w, h, objname="", layer="play", **props):
        attrs = {"name": objname, "type": kind, "x": cx - w / 2, "y": cy - h / 2, "width": w, "height": h}
        self.counts[kind] = self.counts.get(kind, 0) + 1
        return self._obj(layer, attrs, props)

    def set(self, ref, key, value):
        for layer in self.layers.values():
            for oid, attrs, props in layer:
                if oid == ref.id:
                    props[key] = value
                    return
        raise KeyError(ref.id)

    def point(self, kind, x, y, objname="", **props):
        attrs = {"name": objname, "type": kind, "x": x, "y": y, "point": True}
        return self._obj("logic", attrs, props)

    def write(self, path):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
               'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" nextobjectid="%d">'
               % (WORLD_W // TILE, WORLD_H // TILE, TILE, TILE, len(self.LAYERS) + 1, self.next_id)]
        out.append(props_xml(self.props, " ").rstrip("\n"))
        out.append(' <tileset firstgid="1" source="pieces.tsx"/>')
        for lid, (layer, z) in enumerate(self.LAYERS, start=1):
            out.append(' <objectgroup id="%d" name="%s">' % (lid, layer))
            if z is not None:
                out.append(props_xml({"Z": z}, "  ").rstrip("\n"))
            for oid, a, props in self.layers[layer]:
                fields = ['id="%d"' % oid]
                if a.get("name"):
                    fields.append('name=%s' % sx.quoteattr(a["name"]))
                if a.get("type"):
                    fields.append('type="%s"' % a["type"])
                if "gid" in a:
                    fields.append('gid="%d"' % a["gid"])
                fields.append('x="%s" y="%s"' % (fmt(a["x"]), fmt(a["y"])))
                if "width" in a:
                    fields.append('width="%s" height="%s"' % (fmt(a["width"]), fmt(a["height"])))
                if a.get("rotation"):
                    fields.append('rotation="%s"' % fmt(a["rotation"]))
                body = props_xml(props, "   ")
                if a.get("point"):
                    body += "   <point/>\n"
                if body:
                    out.append("  <object %s>" % " ".join(fields))
                    out.append(body.rstrip("\n"))
                    out.append("  </object>")
                else:
                    out.append("  <object %s/>" % " ".join(fields))
            out.append(' </objectgroup>')
        out.append('</map>')
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(out) + "\n")


def fmt(v):
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    return str(v)


# --- walking levels --------------------------------------------------------------------

SPECIALS = ["special_item1.level", "special_item2.level", "special_item3.level"]
COINS = ["moneta2.level", "moneta.level", "item_coin50.level", "item_coin100.level"]


class Walk(Map):
    """A walking level built section by section from left to right."""

    def __init__(self, step, kind, pieces, gids, mounted):
        super().__init__(step, kind, pieces, gids)
        self.rng = random.Random(step * 7919)
        self.mounted = mounted
        self.x = 0
        self.G = G0
        self.gap = RIDE_GAP if mounted else FOOT_GAP
        self.rise = RIDE_STEP if mounted else FOOT_STEP
        self.sections = []
        self.intro = ""
        self.squeeze = 1.0
        self.spans = []  # stretches of ground (x0, x1, G) that get earth below

    # basic building blocks

    def ground(self, x0, x1, G, earth=True):
        x = x0
        while x < x1:
            for size in (800, 400, 200, 100):
                if x + size <= x1:
                    self.piece("ground_%d" % size, x + size // 2, G + 54)
                    x += size
                    break
            else:
                break
        if earth:
            self.spans.append((x0, x1, G))

    def fill_earth(self):
        """Earth under every stretch of ground, down to the world's bottom. A stretch
        narrower than an earth piece borrows room from the ground beside it, never
        from a pit."""
        starts = {x0 for x0, _, _ in self.spans}
        ends = {x1 for _, x1, _ in self.spans}
        for x0, x1, G in self.spans:
            if x1 - x0 >= 400:
                xs = list(range(x0 + 200, x1 - 199, 400))
                if xs[-1] != x1 - 200:
                    xs.append(x1 - 200)
            elif x0 in ends:
                xs = [x1 - 200]
            elif x1 in starts:
                xs = [x0 + 200]
            else:
                continue
            top = G + 118
            while top + 64 <= WORLD_H:
                for cx in xs:
                    self.piece("earth_400", cx, top + 64, layer="back", Z=5)
                top += 128

    def coin(self, x, y, value=0):
        self.piece(COINS[value], x, y)

    def coin_row(self, x0, x1, y, value=0, spacing=60):
        for x in range(int(x0), int(x1) + 1, spacing):
            self.coin(x, y, value)

    def coin_arc(self, x0, x1, ybase, height, n=5, value=0):
        for i in range(n):
            t = i / (n - 1)
            self.coin(x0 + (x1 - x0) * t, ybase - height * 4 * t * (1 - t), value)

    def decorate(self, x0, x1, G, density=1.0):
        if x1 - x0 < 150:
            return
        rng = self.rng
        x = x0 + rng.randint(40, 160)
        while x < x1 - 60:
            choice = rng.random()
            if choice < 0.18:
                self.piece("tree_1", x, G - 140, layer="back", Z=rng.choice([2, 3]))
                x += 260
            elif choice < 0.34:
                self.piece("tree_2", x, G - 110, layer="back", Z=3)
                x += 200
            elif choice < 0.42:
                self.piece("building", x, G - 140, layer="back", Z=2)
                x += 320
            elif choice < 0.55:
                self.piece("bush", x, G - 40, layer="back", Z=4)
                x += 160
            elif choice < 0.65:
                self.piece("prop", x, G - 64, layer="back", Z=4)
                x += 170
            elif choice < 0.78:
                self.piece("flowers", x, G - 28, layer="back", Z=5)
                x += 120
            else:
                self.piece("rock", x, G - 36, layer="back", Z=4)
                x += 140
            x += int(rng.randint(60, 220) / density)
        # in front of the play layer, sparingly so the path stays readable
        x = x0 + rng.randint(100, 300)
        while x < x1 - 80:
            if rng.random() < 0.5:
                self.piece("grass", x, G + 10, layer="front")
            else:
                self.piece("plant", x, G - 54, layer="front")
            x += rng.randint(500, 900)

    def note(self, text):
        self.sections.append(text)

    # sections: each starts at self.x on ground self.G and leaves self.x after itself

    def flat(self, length, coins=0, value=0, deco=1.0):
        # long levels squeeze their plain stretches to fit the world
        length = max(100, int(length * self.squeeze / 100) * 100)
        x0, x1 = self.x, self.x + length
        self.ground(x0, x1, self.G)
        self.decorate(x0, x1, self.G, deco)
        if coins:
            self.coin_row(x0 + 100, min(x1 - 100, x0 + 100 + 60 * (coins - 1)), self.G - 40, value)
        self.x = x1

    def pit(self, width, hazards=True, coins=True):
        """A gap in the ground; a deep one has spikes that throw the hero back out."""
        x0, x1 = self.x, self.x + width
        floor = self.G + (200 if hazards else 90)
        if floor + 118 > WORLD_H:
            floor = WORLD_H - 120
        self.ground(x0, x1, floor, earth=False)
        if hazards:
            for x in range(x0 + 50, x1, 100):
                self.piece("hazard", x, floor - 24)
        if coins:
            self.coin_arc(x0 - 20, x1 + 20, self.G - 50, 90, n=4)
        self.x = x1

    def raise_ground(self, dh):
        """The ground rises (dh > 0) or falls; a rise is one jump high."""
        self.G -= dh

    def gaps(self, widths, rest=200):
        for w in widths:
            self.pit(w)
            self.flat(rest)

    def platforms(self, count, hazards=True, rise=60):
        """Floating platforms over a pit of spikes, each one jump from the last."""
        gap = self.gap - 40
        x0 = self.x
        x = x0
        width = 0
        plats = []
        for i in range(count):
            size = self.rng.choice([200, 200, 300]) if i % 2 == 0 else 100
            x += gap
            top = self.G - (rise if i % 2 == 0 else rise + 20)
            plats.append((x, size, top))
            x += size
        x += gap
        width = x - x0
        floor = self.G + 200
        self.ground(x0, x0 + width, floor, earth=False)
        if hazards:
            for hx in range(x0 + 50, x0 + width, 100):
                self.piece("hazard", hx, floor - 24)
        for px, size, top in plats:
            self.piece("platform_%d" % size, px + size // 2, top + 18)
            self.coin_row(px + 30, px + size - 30, top - 40, 0, 70)
        self.x = x0 + width

    def climb(self, height):
        """A wall to jump at: the hero catches its top corner and climbs onto the higher ground."""
        wall_x = self.x + 32
        self.piece("wall_200", wall_x, self.G - height + 100)
        self.G -= height
        self.x += 64

    def descend(self, height):
        self.G += height

    def ledges(self, count, height=150):
        """A stair of walls: each is caught at its corner and climbed."""
        for i in range(count):
            self.flat(160)
            self.climb(height)

    def crouch(self, count):
        """Thorny branches at head height: pass under them crouching."""
        x0 = self.x
        length = 260 * count + 200
        self.ground(x0, x0 + length, self.G)
        self.decorate(x0, x0 + length, self.G, 0.6)
        cy = self.G - (108 if self.mounted else 100)
        for i in range(count):
            x = x0 + 200 + 260 * i
            # a physics thorn (not a hazard item) so a touch costs energy once, then blinks
            self.piece("hazard", x, cy, rotation=180, kind="physics", CollideType=5, Mass=0)
            self.piece("rock", x, cy - 60, layer="back", Z=5)
            self.piece("rock", x + 40, cy - 110, layer="back", Z=4)
        self.coin_row(x0 + 160, x0 + length - 120, self.G - 30, 0, 130)
        self.x = x0 + length

    def bars(self, count):
        """Bars over a pit of spikes: jump up, catch, hang-walk across, drop on the far side."""
        x0 = self.x
        self.flat(150)
        pit0 = self.x
        width = 200 * count - 100
        self.pit(width, hazards=True, coins=False)
        self.flat(250)
        # one bar more than the pit needs, so the hero lets go above the far side
        for i in range(count + 1):
            self.piece("bar_200", pit0 - 100 + 200 * i + 100, self.G - 176)
        self.coin_row(pit0, pit0 + width, self.G - 110, 1, 80)

    def enemies(self, count, damage=4, speed=10):
        x0 = self.x
        length = 420 * count + 180
        self.ground(x0, x0 + length, self.G)
        self.decorate(x0, x0 + length, self.G, 0.7)
        for i in range(count):
            x = x0 + 300 + 420 * i
            self.piece("enemy", x, self.G - 40, flip=(i % 2 == 1), CollideType=damage,
                       MoveLength=self.rng.choice([200, 260, 320]), MoveSpeed=speed)
        self.x = x0 + length

    def switch_bridge(self, width=200):
        """A switch to strike and the drawbridge it lowers over a pit of spikes."""
        self.flat(100)
        sw = self.piece("switch", self.x - 40, self.G - 32, kind="target")
        self.flat(200)
        pit0 = self.x
        self.pit(width, hazards=True, coins=False)
        bridge = self.piece("drawbridge", pit0 + width / 2, self.G + 8, kind="target", objname="")
        self.set(sw, "Link", bridge)  # the switch names its bridge
        self.coin_row(pit0 + 40, pit0 + width - 40, self.G - 50, 1, 60)
        self.flat(200)

    def breakwall(self, secret=None):
        """A wall that breaks when struck; with secret, a small room hides behind it."""
        self.flat(150)
        self.piece("breakwall", self.x + 40, self.G - 100)
        self.x += 80
        if secret:
            self.flat(200)
            self.piece(secret, self.x - 100, self.G - 60)
        self.flat(150)

    def blocker(self):
        self.flat(150)
        self.piece("blocker", self.x + 36, self.G - 80)
        self.x += 72
        self.flat(150)

    def trampoline_secret(self, item):
        """Off the path: a trampoline throws the hero up to a high shelf with a treasure."""
        x0 = self.x
        self.flat(500)
        self.piece("trampoline", x0 + 150, self.G - 28)
        shelf = self.G - 620
        self.piece("platform_300", x0 + 300, shelf + 18)
        self.piece(item, x0 + 300, shelf - 50)
        self.coin_row(x0 + 180, x0 + 420, shelf - 40, 2, 60)
        self.coin_arc(x0 + 150, x0 + 300, shelf + 300, 200, n=4, value=1)

    def high_run(self, item):
        """Off the path: a ledge above the start, a coin run along it and a treasure."""
        x0 = self.x
        # sunk 20 px into the ground: its top is one jump up
        self.piece("block_120", x0 + 260, self.G - 36)
        top = self.G - 92
        self.piece("platform_300", x0 + 470, top - 90 + 18)
        self.coin_row(x0 + 350, x0 + 590, top - 130, 1, 60)
        self.piece(item, x0 + 590, top - 150)

    def pendulums(self, count, damage=5):
        """Logs swinging on joints across the path: pass under or between them."""
        x0 = self.x
        length = 400 * count + 200
        self.ground(x0, x0 + length, self.G)
        self.decorate(x0, x0 + length, self.G, 0.6)
        for i in range(count):
            ax = x0 + 300 + 400 * i
            ay = self.G - 230  # the log's tip sweeps through head height
            anchor = self.piece("obj_stoneblock_60.level", ax, ay, kind="physics", Mass=0, Friction=5)
            angle = 50 if i % 2 == 0 else -50
            r = math.radians(angle)
            length_log = 120
            # the beam hangs from the anchor, started aside so gravity swings it
            bx = ax - math.sin(r) * (40 + length_log / 2)
            by = ay + math.cos(r) * (40 + length_log / 2)
            log = self.piece("obj_beam_120.level", bx, by, kind="physics", rotation=angle,
                             CollideType=damage, Mass=4, Friction=2)
            # the game hangs the joint at the first object's centre
            self.point("joint", ax, ay, Box1=anchor, Box2=log, BiasFactory=2, Softness=0)
        self.x = x0 + length

    def crates(self, coins=3):
        """A stack of crates on a physics floor with coins on top: strike it and collect."""
        x0 = self.x
        self.flat(500)
        self.rect("physics", x0 + 250, self.G + 10, 500, 20, ImageName="nil.level", Mass=0, Friction=8)
        cx = x0 + 250
        self.piece("obj_crate_80.level", cx - 50, self.G - 40, Mass=3, Friction=6)
        self.piece("obj_crate_80.level", cx + 40, self.G - 40, Mass=3, Friction=6)
        self.piece("obj_crate_60.level", cx - 5, self.G - 110, Mass=2, Friction=6)
        for i in range(coins):
            self.piece("moneta.level", cx - 25 + 25 * i, self.G - 160, kind="physics", Mass=1, Friction=5)

    def dark_water(self, count=2):
        x0 = self.x
        length = 300 * count + 200
        self.ground(x0, x0 + length, self.G)
        self.decorate(x0, x0 + length, self.G)
        for i in range(count):
            self.piece("item_darkwater.level", x0 + 200 + 300 * i, self.G - 14)
        self.x = x0 + length

    def poison(self, count=2):
        x0 = self.x
        length = 250 * count + 300
        self.ground(x0, x0 + length, self.G)
        self.decorate(x0, x0 + length, self.G)
        for i in range(count):
            self.piece("toadstool.level", x0 + 200 + 250 * i, self.G - 23)
            # the coin above tempts a jump over the toadstool
            self.coin(x0 + 200 + 250 * i, self.G - 150, 1)
        self.x = x0 + length

    def item(self, name, dx=0, dy=60):
        self.piece(name, self.x + dx, self.G - dy)

    def start(self, note):
        self.intro = note
        self.point("start", self.x + 150, self.G - HERO_HALF - 10)
        # the world's left edge: a wall to turn back at
        self.piece("wall_400", 32, self.G - 200, CollideType=2)

    def finish(self):
        """A long last stretch: the gate stands at its end, in sight from the approach."""
        x0 = self.x
        self.flat(700, coins=4, value=1)
        self.piece("obj_finish.level", x0 + 500, self.G - 128)
        self.x = x0 + 700
        if self.x < WORLD_W - 100:
            self.flat(min(300, WORLD_W - 100 - self.x))


# --- the walking levels of the journey --------------------------------------------------

def level_1(L):
    L.note("walking and jumping: a low step, small gaps, then a gap with spikes")
    L.flat(200)
    L.start("walk to the right; click ahead to walk, above to jump")
    L.high_run(SPECIALS[0])
    L.flat(700, coins=4)
    L.pit(60, hazards=False)
    L.flat(300, coins=3)
    L.raise_ground(60)
    L.flat(400, coins=3)
    L.pit(80, hazards=False)
    L.flat(300)
    L.raise_ground(80)
    L.flat(400, coins=2, value=1)
    L.raise_ground(-140)
    L.flat(300)
    L.pit(90)
    L.flat(500, coins=5)
    L.item("item_potion20.level")
    L.flat(100)
    L.pit(100)
    L.flat(300)
    L.finish()


def level_3(L):
    L.note("crouching under thorns, then climbing walls")
    L.flat(200)
    L.start("crouch under the thorns: click below the hero's feet")
    L.flat(400, coins=3)
    L.crouch(1)
    L.flat(200)
    L.crouch(2)
    L.flat(200, coins=3)
    L.item("item_potion20.level")
    L.flat(100)
    L.ledges(1, 120)
    L.flat(300, coins=3)
    L.ledges(2, 150)
    L.trampoline_secret(SPECIALS[1])
    L.raise_ground(-420)
    L.flat(200)
    L.crouch(2)
    L.flat(200, coins=4)
    L.finish()


def level_5(L):
    L.note("the horse waits at the start; striking blockers and an enemy, hanging from bars")
    L.flat(200)
    L.start("the horse stands beside you: click it to ride")
    L.flat(600, coins=3)
    L.blocker()
    L.flat(300, coins=3)
    L.enemies(1, damage=4, speed=8)
    L.flat(300)
    L.bars(1)
    L.flat(300, coins=2)
    L.breakwall(secret=SPECIALS[2])
    L.flat(200)
    L.bars(2)
    L.flat(300)
    L.item("item_potion40.level")
    L.enemies(1, damage=4, speed=12)
    L.finish()


# Later levels: one idea per level, built three times harder, with the ideas learnt so
# far as seasoning. Each entry: (idea, seasoning...) in the order of the journey.
IDEAS = {
    8: ("gaps", "coins"), 10: ("platforms", "enemies"), 12: ("climb", "gaps"),
    15: ("enemies", "crouch"), 17: ("switch", "gaps"), 19: ("crouch", "platforms"),
    22: ("platforms", "switch"), 24: ("pendulums", "enemies"), 26: ("crates", "climb"),
    29: ("poison", "gaps"), 31: ("trampolines", "enemies"), 33: ("breakwalls", "crouch"),
    36: ("darkwater", "platforms"), 38: ("switch", "pendulums"), 40: ("enemies", "horseshoe"),
    43: ("climb", "poison"), 45: ("gaps", "darkwater"), 47: ("pendulums", "crouch"),
    50: ("platforms", "horseshoe"), 52: ("crates", "switch"), 54: ("trampolines", "gaps"),
    57: ("enemies", "pendulums"), 59: ("climb", "darkwater"), 61: ("switch", "enemies"),
    64: ("poison", "platforms"), 66: ("breakwalls", "gaps"), 68: ("crouch", "pendulums"),
    71: ("platforms", "darkwater"), 73: ("enemies", "switch"), 75: ("pendulums", "gaps"),
    78: ("climb", "enemies"), 80: ("crates", "poison"), 82: ("gaps", "horseshoe"),
    85: ("switch", "crouch"), 87: ("darkwater", "enemies"), 89: ("trampolines", "platforms"),
    92: ("platforms", "pendulums"), 94: ("enemies", "climb"), 96: ("switch", "darkwater"),
    98: ("gaps", "enemies"),
}

IDEA_TEXT = {
    "gaps": "gaps over spikes, wider each time", "platforms": "floating platforms over spikes",
    "climb": "walls to climb, higher each time", "enemies": "patrolling enemies, faster and more",
    "switch": "switches that lower drawbridges", "crouch": "thorns at head height",
    "pendulums": "logs swinging on joints", "crates": "crate stacks with coins on physics floors",
    "poison": "poisonous toadstools among coins", "trampolines": "trampolines up to high shelves",
    "breakwalls": "walls to break with the weapon", "darkwater": "dark water that dims the world",
    "horseshoe": "a horseshoe to stomp enemies", "coins": "coin runs",
}


def build_idea(L, idea, level):
    """One use of an idea at difficulty level 0 (easy) .. 2 (hard); the journey's
    tier (0 at its start .. 3 on the way home) makes every use a little harder."""
    d = level
    tier = L.step // 25
    if idea == "gaps":
        base = L.gap - 60 + 5 * tier
        L.gaps([base + 10 * d, base + 20 * d], rest=200 + 40 * (2 - d))
    elif idea == "platforms":
        L.platforms(2 + d, rise=40 + 15 * d)
        L.flat(200)
    elif idea == "climb":
        L.ledges(1 + (d > 0), 130 + 30 * d)
        L.flat(300, coins=3)
        L.raise_ground(-(130 + 30 * d) * (1 + (d > 0)))
    elif idea == "enemies":
        L.enemies(1 + d, damage=min(7, 4 + d + tier // 2), speed=8 + 4 * d + 2 * tier)
    elif idea == "switch":
        L.switch_bridge(width=200 if d < 2 else 200)
        if d:
            L.pit(L.gap - 40)
    elif idea == "crouch":
        L.crouch(1 + d + (tier >= 2))
    elif idea == "pendulums":
        L.pendulums(1 + d, damage=min(7, 4 + d + tier // 2))
    elif idea == "crates":
        L.crates(coins=2 + d)
        L.flat(150)
    elif idea == "poison":
        L.poison(1 + d + tier // 2)
    elif idea == "trampolines":
        L.flat(150)
        L.trampoline_secret(COINS[min(3, 1 + d)])
    elif idea == "breakwalls":
        L.breakwall(secret=COINS[2] if d == 1 else None)
    elif idea == "darkwater":
        L.dark_water(1 + d)
    elif idea == "horseshoe":
        L.item("horseshoe.level", dx=80, dy=70)
        L.flat(200)
        L.enemies(2, damage=5, speed=10)
    elif idea == "coins":
        L.flat(400, coins=5, value=1)


def level_later(L, step):
    idea, seasoning = IDEAS[step]
    L.note(IDEA_TEXT[idea] + "; with " + IDEA_TEXT[seasoning])
    rng = L.rng
    L.flat(200)
    L.start(IDEA_TEXT[idea])
    L.flat(500 + rng.choice([0, 100, 200]), coins=3)
    # the opening stretch hides the level's treasure a little off the path
    secret = SPECIALS[(step // 2) % 3]
    if rng.random() < 0.5:
        L.high_run(secret)
        L.flat(600, coins=2)
        hidden = True
    else:
        hidden = False
    for level in range(3):
        build_idea(L, idea, level)
        L.flat(250 + rng.choice([0, 50, 100]), coins=2 if level == 1 else 0)
        if level == 1:
            # a breather between the second and the hardest use
            L.item(rng.choice(["item_potion20.level", "item_potion40.level", "marchew.level"]))
            L.flat(150)
            L.item("kamien.level", dy=40)
            if L.squeeze > 0.35:
                build_idea(L, seasoning, 1)
                L.flat(250)
    if not hidden:
        L.trampoline_secret(secret)
    if step % 3 == 0:
        L.item("item_life.level", dy=140)
    L.flat(200)
    L.finish()


def build_walk(step, pieces, gids):
    mounted = step >= 6
    for squeeze in (1.0, 0.85, 0.7, 0.55, 0.4, 0.3):
        L = Walk(step, "level", pieces, gids, mounted)
        L.squeeze = squeeze
        L.props["Title"] = "Step %d, %s" % (step, NAMES[L.cc])
        {1: level_1, 3: level_3, 5: level_5}.get(step, lambda m: level_later(m, step))(L)
        L.fill_earth()
        if L.x <= WORLD_W - 50:
            break
    else:
        raise SystemExit("step %d runs %d px, past the world's end" % (step, L.x))
    L.length = L.x
    L.props["Note"] = "; ".join(L.sections)
    return L


# --- catapult stages --------------------------------------------------------------------

class Stage(Map):
    GROUND = 560

    def __init__(self, step, pieces, gids):
        super().__init__(step, "catapult", pieces, gids)
        self.rng = random.Random(step * 104729)

    def frame(self):
        """The field: the catapult, the ground, and the nets that end every throw."""
        self.point("catapult", 200, 470)
        for x in (400, 1200):
            self.piece("ground_800", x, self.GROUND + 54, kind="decoration", layer="back", Z=2)
        self.decor()
        # invisible: a wall just past the right edge and a floor under the whole world
        self.rect("pocket", 812, 300, 24, 620, ImageName="nil.level", CollideType=27)
        self.rect("pocket", 3200, 700, 6400, 40, ImageName="nil.level", CollideType=27)

    def decor(self):
        rng = self.rng
        self.piece("tree_1", 60 + rng.randint(0, 40), self.GROUND - 140, layer="back", Z=3)
        self.piece("bush", 300 + rng.randint(0, 60), self.GROUND - 40, layer="back", Z=4)
        self.piece("building", 520 + rng.randint(-60, 120), self.GROUND - 140, layer="back", Z=2)
        self.piece("grass", 120, self.GROUND + 10, layer="front")

    def pockets(self, values):
        """The floor of pockets, nearest first: 0 lose, else the win value."""
        names = {0: "cat_pocket_lose.level", 10: "cat_pocket_10.level", 20: "cat_pocket_20.level",
                 50: "cat_pocket_50.level", 100: "cat_pocket_100.level"}
        spots = []
        for i, v in enumerate(values):
            x = 350 + 110 * i
            self.piece(names[v], x, self.GROUND - 36)
            spots.append(x)
        return spots

    def coins(self, points, value=0):
        for x, y in points:
            self.piece(COINS[value], x, y)

    def shelf(self, x, y, size=200):
        self.piece("obj_plank_%d.level" % size, x, y, kind="physics", Mass=0, Friction=8)

    def tower(self, x, base, levels, coin=True):
        """Crates on a stone footing; the top one carries a coin."""
        self.piece("obj_stoneblock_60.level", x, base - 30, kind="physics", Mass=0, Friction=8)
        y = base - 60
        for i in range(levels):
            name = "obj_crate_60.level" if i % 2 == 0 else "obj_crate_40.level"
            h = 60 if i % 2 == 0 else 40
            self.piece(name, x, y - h / 2, Mass=2, Friction=6)
            y -= h
        if coin:
            self.piece("moneta.level", x, y - 16, kind="physics", Mass=1, Friction=5)
        return y

    def enemy_on_shelf(self, x, y, speed):
        self.shelf(x, y + 48)
        self.piece("enemy", x, y, MoveLength=140, MoveSpeed=speed, CollideType=4)


def build_stage(step, index, pieces, gids):
    """index 0..41: the stages of the journey in order; they grow harder."""
    S = Stage(step, pieces, gids)
    rng = S.rng
    tier = index // 6  # 0..6
    S.props["Title"] = "Catapult stage %d, %s" % (index + 1, NAMES[S.cc])
    S.frame()
    layouts = [[0, 10, 20, 10, 0], [0, 20, 10, 50, 0], [10, 0, 50, 0, 20], [0, 50, 0, 100, 0],
               [20, 0, 100, 0, 50], [0, 100, 0, 50, 0], [0, 0, 100, 0, 100]]
    values = layouts[(index + tier) % len(layouts)]
    spots = S.pockets(values)
    notes = ["pockets " + "/".join(str(v) for v in values)]
    # easy targets: coins along the first arcs of the throw
    arcs = 3 + min(tier, 3)
    for i in range(arcs):
        p = 5.0 + 0.9 * i + rng.random() * 0.3
        t = 18 + 6 * i
        S.coins([(155 + p * t, 460 - p * t + 0.05 * t * t)], value=min(3, i // 2))
    notes.append("%d coins in the air" % arcs)
    if index % 4 == 1:
        S.piece("kamien.level", 560 + rng.randint(-40, 80), 180 + rng.randint(0, 60))
        notes.append("a stone to win back")
    if tier >= 1:
        count = 1 + (tier >= 3) + (tier >= 5)
        # a column of shelves on the left, clear of the towers on the right
        for i in range(count):
            S.enemy_on_shelf(400 + 20 * i + rng.randint(-10, 10), 330 - 90 * i, 8 + 3 * tier)
        notes.append("%d patrolling enemies on shelves" % count)
    if tier >= 2:
        towers = 1 + (tier >= 4)
        tops = []
        for i in range(towers):
            x = 590 + 130 * i + rng.randint(-10, 10)
            # under a bridge (tier 5 on) both towers stand equally high
            levels = 2 + tier // 2 + (i if tier < 5 else 0)
            tops.append((x, S.tower(x, S.GROUND - 72, levels, coin=tier < 5)))
        notes.append("%d crate towers with coins" % towers)
    if tier >= 3:
        x = spots[values.index(max(values))]
        S.piece("cat_blocker.level", x - 70, S.GROUND - 64)
        notes.append("a blocker before the best pocket")
    if tier >= 2 and index % 2 == 0:
        S.piece("cat_target.level", 700 + rng.randint(-30, 30), 200 + rng.randint(0, 80))
        notes.append("a target")
    if tier >= 4:
        # a dormant cage that the stone sets falling
        S.piece("obj_crate_60.level", 400 + rng.randint(-20, 20), 60, CollideType=9, PhysicsType=1, Mass=2, Friction=5)
        notes.append("a dormant crate")
    if tier >= 5:
        # layered: a plank bridging two towers with an enemy on top
        # layered: a plank laid across the two towers, an enemy patrolling on it
        top = min(y for _, y in tops)
        middle = sum(x for x, _ in tops) / len(tops)
        S.piece("obj_plank_300.level", middle, top - 10, kind="physics", Mass=2, Friction=8)
        S.piece("enemy", middle, top - 60, MoveLength=160, MoveSpeed=12, CollideType=4)
        notes.append("a bridge with a guard")
    # off the obvious arcs: the stage's treasure, high and far
    special = SPECIALS[index % 3]
    S.piece(special, 700 + rng.randint(-40, 40), 70 + rng.randint(0, 40))
    if index % 7 == 3:
        S.piece("item_life.level", 330 + rng.randint(0, 60), 120)
    S.props["Note"] = "; ".join(notes)
    return S


# --- bonus levels -----------------------------------------------------------------------

def build_bonus(step, index, pieces, gids):
    """One screen: the rain falls near both edges; ramps roll it towards the hero."""
    B = Walk(step, "bonus", pieces, gids, True)
    rng = random.Random(step * 31337)
    B.props["Title"] = "Bonus %d, %s" % (index + 1, NAMES[B.cc])
    floor = 540
    B.G = floor
    B.x = 0
    B.ground(0, 800, floor)
    B.fill_earth()
    B.decorate(100, 700, floor, 1.0)
    B.rect("physics", 400, floor + 10, 800, 20, ImageName="nil.level", Mass=0, Friction=6)
    for wx in (20, 780):
        B.piece("wall_200", wx, floor - 100, CollideType=2)
    B.point("start", 400, floor - HERO_HALF - 10)
    angle = 12 + (index * 5) % 14
    height = 160 + (index * 37) % 120
    notes = ["ramps at %d degrees, %d px up" % (angle, floor - height)]
    for side in (-1, 1):
        cx = 400 + side * 250
        B.piece("obj_plank_300.level", cx, height, kind="physics", rotation=-side * angle, Mass=0, Friction=2)
    shapes = index % 4
    if shapes == 0:
        B.piece("platform_300", 400, floor - 140 + 18)
        B.rect("physics", 400, floor - 140 + 4, 300, 8, ImageName="nil.level", Mass=0, Friction=6)
        notes.append("a middle shelf")
    elif shapes == 1:
        for x in (250, 550):
            B.piece("platform_200", x, floor - 120 + 18)
            B.rect("physics", x, floor - 120 + 4, 200, 8, ImageName="nil.level", Mass=0, Friction=6)
        notes.append("two shelves")
    elif shapes == 2:
        B.piece("trampoline", 400, floor - 28)
        B.piece("platform_200", 400, floor - 300 + 18)
        B.rect("physics", 400, floor - 300 + 4, 200, 8, ImageName="nil.level", Mass=0, Friction=6)
        notes.append("a trampoline to a high shelf")
    else:
        B.piece("obj_plank_200.level", 400, floor - 220, kind="physics", rotation=8 if index % 2 else -8,
                Mass=0, Friction=3)
        notes.append("a tilted splitter in the middle")
    # something to find: a treasure on a side ledge reached by a jump
    side = rng.choice([-1, 1])
    B.piece("platform_100", 400 + side * 280, floor - 110 + 18)
    B.piece(SPECIALS[index % 3], 400 + side * 280, floor - 110 - 50)
    B.props["Note"] = "; ".join(notes)
    return B


# --- main -------------------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--pieces", default=os.path.join(root, "assets", "images", "level_pieces.txt"))
    ap.add_argument("--out", default=os.path.join(root, "assets", "maps"))
    ap.add_argument("--only", type=int, nargs="*")
    args = ap.parse_args()
    pieces = read_pieces(args.pieces)
    os.makedirs(args.out, exist_ok=True)
    gids = write_tileset(pieces, os.path.join(args.out, "pieces.tsx"))
    stage_index = bonus_index = 0
    for step in range(1, 99):
        kind = kind_of(step)
        if kind == "catapult":
            m = build_stage(step, stage_index, pieces, gids)
            stage_index += 1
        elif kind == "bonus":
            m = build_bonus(step, bonus_index, pieces, gids)
            bonus_index += 1
        else:
            m = build_walk(step, pieces, gids)
        if args.only and step not in args.only:
            continue
        m.write(os.path.join(args.out, "step%02d.tmx" % step))
        print("step %2d %-8s %-3s %5s px  %s" % (step, kind, m.cc, getattr(m, "length", "-"), m.props.get("Note", "")))


if __name__ == "__main__":
    main()
