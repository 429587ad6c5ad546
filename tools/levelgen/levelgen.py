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

import reach

WORLD_W, WORLD_H = 6400, 4800
TILE = 32
G0 = 4480                # walkable line of the ground
HERO_HALF = 80           # hero centre above his feet (pattern 180 high, feet 10 px up)
# the hero takes the start's Z: in front of the ground, platforms and the scenery behind
# (2..6), behind the pick-ups (8), enemies and the foreground
HERO_Z = 7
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
        self.placed = []  # what the reach check reads: centre, size, kind, CollideType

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
            self.placed.append(dict(name=name, cx=cx, cy=cy, w=w, h=h, kind=k, rotation=rotation,
                                    collide=props.get("CollideType", p["collide"]), speed=props.get("MoveSpeed"),
                                    dormant=props.get("PhysicsType") == 1))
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
        self.front = []  # foreground dressing waiting for dress_front
        self.pits = []  # widths of the gaps to jump
        self.falls = []  # gaps made to fall through, (x0, x1)
        self.seasonings, self.uses, self.rank, self.accents = 0, 3, 0.0, False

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
                # the rest is narrower than any piece: the last one overlaps its neighbour,
                # so no sliver of the stretch is left without ground
                if x1 - x0 >= 100:
                    self.piece("ground_100", x1 - 50, G + 54)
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
        # in front of the play layer, sparingly so the path stays readable; placed at the
        # end (dress_front), where they can keep clear of the pick-ups
        x = x0 + rng.randint(100, 300)
        while x < x1 - 80:
            self.front.append(("grass" if rng.random() < 0.5 else "plant", x, G))
            x += rng.randint(500, 900)

    def dress_front(self):
        pickups = [o for o in self.placed if o["collide"] in reach.PICKUPS]
        start_x = getattr(self, "start_at", (-1000, 0))[0]
        for name, x, G in self.front:
            top = G - (30 if name == "grass" else 130)
            if any(abs(o["cx"] - x) < 100 and top - 20 < o["cy"] < G + 20 for o in pickups):
                continue
            if name == "plant" and abs(x - start_x) < 200:
                continue  # the hero is seen whole where he starts
            if name == "grass":
                self.piece("grass", x, G + 10, layer="front")
            else:
                self.piece("plant", x, G - 54, layer="front")

    def note(self, text):
        self.sections.append(text)

    # sections: each starts at self.x on ground self.G and leaves self.x after itself

    def flat(self, length, coins=0, value=0, deco=1.0, fixed=False, least=200):
        # long levels squeeze their plain stretches to fit the world, never below a
        # stretch to land and run up on (or below least)
        if not fixed:
            length = max(least, int(length * self.squeeze / 100) * 100)
        x0, x1 = self.x, self.x + length
        self.ground(x0, x1, self.G)
        self.decorate(x0, x1, self.G, deco)
        if coins:
            self.coin_row(x0 + 100, min(x1 - 100, x0 + 100 + 60 * (coins - 1)), self.G - 40, value)
        self.x = x1

    def pit(self, width, hazards=True, coins=True, floor=True):
        """A gap in the ground; a deep one has spikes that throw the hero back out. One
        without a floor is a fall out of the world: missing the jump costs the step."""
        x0, x1 = self.x, self.x + width
        self.pits.append(width)
        if not floor:
            self.falls.append((x0, x1))
            if coins:
                self.coin_arc(x0 - 20, x1 + 20, self.G - 50, 90, n=4)
            self.x = x1
            return
        floor = self.G + (200 if hazards else 90)
        if floor + 118 > WORLD_H:
            floor = WORLD_H - 120
        if width >= 100:
            self.ground(x0, x1, floor, earth=False)
            spots = list(range(x0 + 50, x1 - 49, 100))
            if spots[-1] + 50 < x1:
                spots.append(x1 - 50)  # the last one overlaps its neighbour, none sticks out
            z = {}
        else:
            # narrower than any piece: one piece in the middle, drawn behind the earth
            # beside the pit so only the part inside it shows
            spots, z = [x0 + width // 2], {"Z": 4}
            self.piece("ground_100", spots[0], floor + 54, **z)
        if hazards:
            for x in spots:
                self.piece("hazard", x, floor - 24, **z)
        if coins:
            self.coin_arc(x0 - 20, x1 + 20, self.G - 50, 90, n=4)
        self.x = x1

    def jump(self, share):
        """A gap width: this share of the longest jump a player makes safely, in 5 px."""
        return int(reach.jump_reach(0, self.mounted) * reach.MARGIN * min(share, 0.95) / 5) * 5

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
        # the wall reaches down past the lower ground, so no slot opens under it
        tall = 400 if height > 150 else 200
        self.piece("wall_%d" % tall, wall_x, self.G - height + tall // 2)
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
        # the crouched rider's back clears the thorn with room to spare
        cy = self.G - (120 if self.mounted else 100)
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
        length = 380 * count + 220
        self.ground(x0, x0 + length, self.G)
        self.decorate(x0, x0 + length, self.G, 0.7)
        for i in range(count):
            x = x0 + 300 + 380 * i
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
        # it stands on ground of its own: broken, it must leave no hole behind
        x0 = self.x
        self.flat(100, fixed=True)
        self.piece("breakwall", x0 + 50, self.G - 100)
        if secret:
            self.flat(200)
            self.piece(secret, self.x - 100, self.G - 60)
        self.flat(150)

    def blocker(self):
        self.flat(150)
        x0 = self.x
        self.flat(100, fixed=True)
        self.piece("blocker", x0 + 50, self.G - 80)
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
            # the log's tip sweeps through head height, just above a crouched rider's
            ay = self.G - 230
            # hung from a crossbar on a post behind the path; the pivot itself is unseen
            side = 1 if i % 2 == 0 else -1
            self.piece("wall_400", ax + side * 170, self.G - 70, layer="back", kind="decoration", Z=4)
            self.piece("bar_200", ax + side * 85, ay - 14, layer="back", kind="decoration", Z=4)
            # The pin stays clear of the log's end at every turn (its corners reach less
            # than the gap): a pin the log touches wedges it aside instead of letting it swing.
            gap = 12
            pin = 10
            anchor = self.rect("physics", ax, ay, pin, pin, ImageName="nil.level", Mass=0, Friction=5)
            angle = 50 if i % 2 == 0 else -50
            r = math.radians(angle)
            length_log = 120
            # the beam hangs from the anchor, started aside so gravity swings it
            bx = ax - math.sin(r) * (gap + length_log / 2)
            by = ay + math.cos(r) * (gap + length_log / 2)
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
        """The start stands on a stretch of its own, safe whatever follows."""
        self.intro = note
        self.start_at = (self.x + 150, self.G)
        self.point("start", self.x + 150, self.G - HERO_HALF - 10, Z=HERO_Z)
        self.flat(400, fixed=True)
        # the world's left edge: a wall to turn back at
        self.piece("wall_400", 32, self.G - 200, CollideType=2)

    def finish(self):
        """A long last stretch: the gate stands at its end, in sight from the approach."""
        x0 = self.x
        self.flat(700, coins=4, value=1, fixed=True)
        self.piece("obj_finish.level", x0 + 500, self.G - 128)
        self.x = x0 + 700
        if self.x < WORLD_W - 200:
            self.flat(min(200, WORLD_W - 100 - self.x) // 100 * 100, fixed=True)


# --- the walking levels of the journey --------------------------------------------------

def level_1(L):
    L.note("walking and jumping: a low step, small gaps, then a gap with spikes")
    L.flat(200)
    L.start("walk to the right; click ahead to walk, above to jump")
    L.high_run(SPECIALS[0])
    L.flat(700, coins=4)
    L.pit(60, hazards=False, floor=False)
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


# --- the designed first levels of the continents ------------------------------------------

def level_8(L):
    L.note("canyon country: the first long jumps on horseback, then canyon walls to climb")
    L.flat(200)
    L.start("ride fast and jump the canyon gaps")
    L.flat(300, coins=3)
    L.pit(70, hazards=False)
    L.flat(300, coins=3)
    L.pit(100)
    L.flat(300)
    L.ledges(1, 130)
    L.flat(300, coins=3, value=1)
    L.raise_ground(-130)
    L.flat(200)
    L.gaps([110, 125])
    L.item("item_potion20.level")
    L.high_run(SPECIALS[0])
    L.flat(600, coins=2)
    L.ledges(2, 150)
    L.flat(300, coins=3)
    L.raise_ground(-300)
    L.flat(200)
    L.enemies(1, damage=4, speed=8)
    L.pit(130)
    L.flat(200)
    L.finish()


def level_15(L):
    L.note("jungle: poisonous toadstools under tempting coins, logs swinging from the canopy")
    L.flat(200)
    L.start("jump over the toadstools: they poison and slow you")
    L.flat(300, coins=3)
    L.poison(1)
    L.pendulums(1, damage=4)
    L.flat(300, coins=3)
    L.item("kamien.level", dy=40)
    L.poison(2)
    L.trampoline_secret(SPECIALS[1])
    L.pendulums(2, damage=4)
    L.item("item_potion20.level")
    L.flat(200)
    L.enemies(1, damage=4, speed=9)
    L.gaps([110], rest=200)
    L.finish()


def level_22(L):
    L.note("ice and dark water: floes over spikes, dark pools that dim the world, icicles")
    L.flat(200)
    L.start("the dark water dims the world: ride through it quickly")
    L.flat(300, coins=3)
    L.dark_water(1)
    L.platforms(2, rise=40)
    L.flat(300, coins=3)
    L.crouch(1)
    L.high_run(SPECIALS[2])
    L.flat(600, coins=2)
    L.dark_water(2)
    L.platforms(3, rise=55)
    L.flat(200)
    L.item("item_potion40.level")
    L.enemies(1, damage=4, speed=10)
    L.finish()


def level_29(L):
    L.note("savanna: thorny acacias at head height, a trampoline to the treetops")
    L.flat(200)
    L.start("duck under the acacia thorns")
    L.flat(300, coins=3)
    L.crouch(1)
    L.gaps([110], rest=200)
    L.crouch(2)
    L.flat(200, coins=3)
    L.trampoline_secret(SPECIALS[0])
    L.poison(1)
    L.enemies(1, damage=5, speed=10)
    L.item("item_potion40.level")
    L.flat(200)
    L.crouch(3)
    L.flat(200)
    L.finish()


def level_36(L):
    L.note("temple steps: switches that lower drawbridges, bamboo logs swinging")
    L.flat(200)
    L.start("get off the horse to strike the switch, then ride over the bridge")
    L.flat(300, coins=3)
    L.switch_bridge()
    L.pendulums(1, damage=5)
    L.ledges(1, 140)
    L.flat(300, coins=3, value=1)
    L.raise_ground(-140)
    L.high_run(SPECIALS[1])
    L.flat(600, coins=2)
    L.switch_bridge()
    L.pit(120)
    L.flat(200)
    L.pendulums(2, damage=5)
    L.finish()


def level_43(L):
    L.note("red outback: wide crevasses and fast runners")
    L.flat(200)
    L.start("the outback's crevasses are wide: jump at full gallop")
    L.flat(300, coins=3)
    L.gaps([115, 130])
    L.enemies(1, damage=5, speed=12)
    L.item("item_potion40.level")
    L.trampoline_secret(SPECIALS[2])
    L.gaps([140, 145])
    L.enemies(2, damage=5, speed=14)
    L.poison(1)
    L.finish()


DESIGNED = {1: level_1, 3: level_3, 5: level_5, 8: level_8, 15: level_15, 22: level_22, 29: level_29,
            36: level_36, 43: level_43}

# The other levels: one idea built three times harder, seasoned with the continent's own
# mark (Europe's castle walls, North America's canyon walls, South America's poison,
# Antarctica's dark water, Africa's thorns, Asia's temple switches, Australia's crevasses).
IDEAS = {
    10: ("gaps", "climb"), 12: ("enemies", "climb"),
    17: ("pendulums", "poison"), 19: ("enemies", "poison"),
    24: ("platforms", "darkwater"), 26: ("crouch", "darkwater"),
    31: ("trampolines", "crouch"), 33: ("enemies", "crouch"),
    38: ("pendulums", "switch"), 40: ("crates", "switch"),
    45: ("enemies", "gaps"), 47: ("poison", "gaps"), 50: ("platforms", "horseshoe"),
    52: ("trampolines", "gaps"), 54: ("crates", "gaps"),
    57: ("switch", "pendulums"), 59: ("enemies", "switch"), 61: ("platforms", "switch"),
    64: ("gaps", "crouch"), 66: ("poison", "crouch"), 68: ("trampolines", "crouch"),
    71: ("platforms", "darkwater"), 73: ("crates", "darkwater"), 75: ("enemies", "darkwater"),
    78: ("pendulums", "poison"), 80: ("enemies", "poison"), 82: ("gaps", "horseshoe"),
    85: ("climb", "gaps"), 87: ("enemies", "climb"), 89: ("platforms", "climb"),
    92: ("breakwalls", "platforms"), 94: ("enemies", "breakwalls"), 96: ("switch", "breakwalls"),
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

WALK_STEPS = [s for s in range(1, 99) if kind_of(s) == "level"]


def rank_of(step):
    """0 at the journey's first walking level, 1 at its last."""
    return WALK_STEPS.index(step) / (len(WALK_STEPS) - 1)


def build_idea(L, idea, d):
    """One use of an idea at difficulty d 0 (easy) .. 2 (hard); the level's rank along
    the journey (L.rank, 0 .. 1) makes every use harder."""
    r = L.rank
    if idea == "gaps":
        # a share of the longest safe jump, growing along the journey
        w = L.jump(0.45 + 0.35 * r + 0.06 * d)
        L.gaps([w - 10, w], rest=200 + 40 * (2 - d))
    elif idea == "platforms":
        L.platforms(2 + d + (r > 0.5), rise=min(75, 40 + 15 * d + int(20 * r)))
        L.flat(200)
    elif idea == "climb":
        h = 120 + 30 * d + int(40 * r)
        n = 1 + (d > 0)
        L.ledges(n, h)
        L.flat(300, coins=3)
        L.raise_ground(-h * n)
    elif idea == "enemies":
        L.enemies(1 + d + (r > 0.6), damage=min(7, 4 + d // 2 + int(3 * r)), speed=8 + 3 * d + int(10 * r))
    elif idea == "switch":
        L.switch_bridge()
        if d:
            L.pit(L.jump(0.5 + 0.3 * r))
            L.flat(200)
    elif idea == "crouch":
        L.crouch(1 + d + int(2 * r))
    elif idea == "pendulums":
        L.pendulums(1 + d + (r > 0.6), damage=min(7, 4 + int(3 * r)))
    elif idea == "crates":
        L.crates(coins=2 + d)
        L.flat(150)
        L.pit(L.jump(0.4 + 0.4 * r + 0.05 * d))
        L.flat(200)
    elif idea == "poison":
        L.poison(1 + d + int(2 * r))
    elif idea == "trampolines":
        L.flat(150)
        L.trampoline_secret(COINS[min(3, 1 + d)])
        L.pit(L.jump(0.4 + 0.4 * r + 0.05 * d))
        L.flat(200)
        if r > 0.5:
            L.enemies(1, damage=5, speed=10 + int(8 * r))
    elif idea == "breakwalls":
        L.breakwall(secret=COINS[2] if d == 1 else None)
    elif idea == "darkwater":
        L.dark_water(1 + d + int(2 * r))
    elif idea == "horseshoe":
        L.item("horseshoe.level", dx=80, dy=70)
        L.flat(200)
        L.enemies(2 + d, damage=5, speed=10 + int(8 * r))
    elif idea == "coins":
        L.flat(400, coins=5, value=1)


def accent(L, idea):
    """The continent's mark in a few hundred pixels, where a whole section does not fit."""
    x0, G = L.x, L.G
    if idea == "poison":
        L.flat(300, fixed=True)
        L.piece("toadstool.level", x0 + 150, G - 23)
        L.coin(x0 + 150, G - 150, 1)
    elif idea == "darkwater":
        L.flat(300, fixed=True)
        L.piece("item_darkwater.level", x0 + 150, G - 14)
    elif idea == "crouch":
        L.crouch(1)
    elif idea == "climb":
        L.flat(200, fixed=True)
        h = 120 + int(60 * L.rank)
        L.climb(h)
        L.flat(300, coins=2, fixed=True)
        L.raise_ground(-h)
    elif idea == "switch":
        L.flat(100, fixed=True)
        sw = L.piece("switch", L.x - 40, L.G - 32, kind="target")
        pit0 = L.x
        L.pit(200, hazards=True, coins=False)
        bridge = L.piece("drawbridge", pit0 + 100, L.G + 8, kind="target")
        L.set(sw, "Link", bridge)
        L.flat(200, fixed=True)
    elif idea == "gaps":
        L.pit(L.jump(0.5 + 0.35 * L.rank))
        L.flat(200, fixed=True)
    elif idea == "breakwalls":
        L.breakwall()
    elif idea == "horseshoe":
        L.item("horseshoe.level", dx=80, dy=70)
        L.flat(200, fixed=True)
    elif idea == "pendulums":
        L.pendulums(1, damage=min(7, 4 + int(3 * L.rank)))
    else:
        build_idea(L, idea, 0)


def level_later(L, step):
    idea, seasoning = IDEAS[step]
    L.note(IDEA_TEXT[idea] + "; with " + IDEA_TEXT[seasoning])
    rng = L.rng
    L.flat(200)
    L.start(IDEA_TEXT[idea])
    L.flat(200 + rng.choice([0, 100]), coins=3)
    # the opening stretch hides the level's treasure a little off the path
    secret = SPECIALS[(step // 2) % 3]
    hidden = rng.random() < 0.5
    if hidden:
        L.high_run(secret)
        # the shelf reaches 620 px on: a log swinging after it must not rest on it
        L.flat(600, coins=2, least=500 if idea == "pendulums" else 200)
    for d in range(L.uses):
        build_idea(L, idea, d)
        L.flat(200 + rng.choice([0, 50, 100]), coins=2 if d == 1 else 0)
        if L.rank > 0.25 and d < L.uses - 1:
            # later on, even the way between two uses asks for a jump
            L.pit(L.jump(0.3 + 0.4 * L.rank))
            L.flat(200)
        if L.accents and d < L.uses - 1:
            accent(L, seasoning)
        if d == 1:
            # a breather between the second and the hardest use, then the continent's mark
            L.item(rng.choice(["item_potion20.level", "item_potion40.level", "marchew.level"]))
            L.flat(150)
            L.item("kamien.level", dy=40)
            for _ in range(L.seasonings):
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
    # a level too long for the world first shortens its plain stretches, then uses its
    # seasoning (the continent's mark: twice in the second half of the journey) once,
    # then not at all, and at last loses its third use
    rank = rank_of(step)
    most = 2 if rank > 0.5 else 1
    # (without a whole seasoning, its accents stand between the uses)
    tries = [(most, 1.0, 3), (most, 0.85, 3), (most, 0.7, 3), (most, 0.5, 3), (1, 0.7, 3), (1, 0.5, 3),
             (1, 0.3, 3), (0, 0.5, 3), (0, 0.3, 3), (1, 0.5, 2), (0, 0.5, 2), (0, 0.3, 2)]
    for seasonings, squeeze, uses in tries:
        L = Walk(step, "level", pieces, gids, mounted)
        L.squeeze, L.seasonings, L.uses, L.rank = squeeze, seasonings, uses, rank
        L.accents = seasonings == 0
        if step in DESIGNED:
            L.seasonings, L.accents = 0, False
        L.props["Title"] = "Step %d, %s" % (step, NAMES[L.cc])
        DESIGNED.get(step, lambda m: level_later(m, step))(L)
        L.fill_earth()
        L.dress_front()
        if L.x <= WORLD_W - 50:
            break
    else:
        raise SystemExit("step %d runs %d px, past the world's end" % (step, L.x))
    L.length = L.x
    L.problems = reach.problems(L.placed, L.start_at[0], L.start_at[1], mounted, falls=L.falls)
    L.challenge = challenge(L)
    L.props["Note"] = "; ".join(L.sections)
    return L


def challenge(L):
    """How hard a level is, roughly: what hurts, how fast it moves, how wide the jumps."""
    score = 0.0
    for o in L.placed:
        c = o["collide"]
        if o["kind"] == "enemy":
            score += 1 + (c - 3) * (o["speed"] or 10) / 20
        elif "beam" in o["name"]:
            score += 1 + (c - 3) / 2
        elif c == reach.HAZARD or (o["kind"] == "physics" and 4 <= c <= 8):
            score += 0.5
        elif c in (37, 39):
            score += 1
        elif "_wall_" in o["name"] and c == 22:
            score += 1  # a climb
        elif c == 36 or c == 24:
            score += 1  # off the horse to strike
    score += sum(3 * (w / reach.jump_reach(0, L.mounted)) ** 2 for w in L.pits)
    return round(score, 1)


# --- catapult stages --------------------------------------------------------------------

class Stage(Map):
    GROUND = 560
    CATAPULT = (200, 470)

    def __init__(self, step, pieces, gids):
        super().__init__(step, "catapult", pieces, gids)
        self.rng = random.Random(step * 104729)

    def frame(self):
        """The field: the catapult, the ground, and the nets that end every throw."""
        self.point("catapult", *self.CATAPULT)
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
        # a post under the shelf, its foot behind the ground
        self.piece("wall_400", x, y + 56 + 200, layer="back", kind="decoration", Z=1)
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
        S.piece("obj_crate_60.level", 560 + rng.randint(-10, 10), 130, CollideType=9, PhysicsType=1, Mass=2, Friction=5)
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
        S.piece("item_life.level", 530 + rng.randint(0, 60), 130)
    S.props["Note"] = "; ".join(notes)
    S.problems = reach.stage_problems(S.placed, *S.CATAPULT)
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
    B.dress_front()
    B.decorate(100, 700, floor, 1.0)
    B.rect("physics", 400, floor + 10, 800, 20, ImageName="nil.level", Mass=0, Friction=6)
    for wx in (20, 780):
        B.piece("wall_200", wx, floor - 100, CollideType=2)
    shapes = index % 4
    # the trampoline of shape 2 stands in the middle: the hero starts beside it, not on it
    B.point("start", 270 if shapes == 2 else 400, floor - HERO_HALF - 10, Z=HERO_Z)
    angle = 12 + (index * 5) % 14
    height = 160 + (index * 37) % 120
    notes = ["ramps at %d degrees, %d px up" % (angle, floor - height)]
    for side in (-1, 1):
        cx = 400 + side * 250
        B.piece("obj_plank_300.level", cx, height, kind="physics", rotation=-side * angle, Mass=0, Friction=2)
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
    unreachable = []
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
        if hasattr(m, "challenge"):
            print("    challenge %.1f" % m.challenge)
        for problem in getattr(m, "problems", []):
            print("    " + problem)
            unreachable.append("step %d: %s" % (step, problem))
    if unreachable:
        raise SystemExit("out of the hero's reach:\n  " + "\n  ".join(unreachable))


if __name__ == "__main__":
    main()
