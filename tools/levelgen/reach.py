"""Where the hero of a walking level can go: surfaces, jumps, catches, bars and trampolines.

Reads the objects of a level as the generator placed them (centre, size, kind, CollideType)
and answers whether the finish and every pick-up lie on a path the hero can take. The
measures follow the hero's controller: a jump leaves at 7.0 px/tick, rises under 0.2
px/tick^2 for 35 ticks (126 px) and falls under 0.2 capped at 5.0; on foot he walks
1.6 px/tick, mounted 2.6.
"""

JUMP_SPEED, RISE_GRAVITY, FALL_GRAVITY, MAX_FALL = 7.0, 0.2, 0.2, 5.0
LAND_UP = 100        # highest surface landed on, above the feet
CATCH_UP = 240       # highest grabbable corner caught from right beside it
BAR_REACH = (100, 250)  # a bar is caught this far above the feet
TRAMPOLINE_UP = 1000
TRAMPOLINE_SIDE = 450
MARGIN = 0.85        # a player's jump is not frame-perfect
WALK = {False: 1.6, True: 2.6}
BODY_TOP = {False: 100, True: 120}  # the body's top above the feet

# CollideTypes that matter here
PICKUPS = set(range(11, 20)) | {26, 33, 34, 35, 40}
HAZARD, FINISH, TRAMPOLINE, BAR = 21, 20, 10, 1


def rise_ticks():
    v, t, h = -JUMP_SPEED, 0, 0.0
    while v <= 0:
        h -= v
        v += RISE_GRAVITY
        t += 1
    return t, h


RISE_T, RISE_H = rise_ticks()


def fall_ticks(depth):
    v, t, d = 0.0, 0, 0.0
    while d < depth:
        d += v
        v = min(v + FALL_GRAVITY, MAX_FALL)
        t += 1
    return t


def jump_reach(dy, mounted):
    """Horizontal distance covered by a full jump that lands dy higher (negative: lower)."""
    if dy > RISE_H:
        return 0.0
    return WALK[mounted] * (RISE_T + fall_ticks(RISE_H - dy))


def surface_of(o):
    """The walkable line of a play-layer object, with its grabbable corners; None if none."""
    n, top = o["name"], o["cy"] - o["h"] / 2
    if o["kind"] not in ("block", "target") and "_wall_" not in n:
        return None
    if "_ground_" in n:
        return top + 10, False
    if "_platform_" in n:
        return top + 6, True
    if "_ledge_" in n:
        return top + 4, True
    if "_block_" in n:
        return top + 4, o["collide"] == 0
    if "_wall_" in n:
        return top, o["collide"] == 22
    if "_drawbridge" in n:  # lowered by its switch
        return o["cy"] - 8, False
    return None


class Segment:
    def __init__(self, x0, x1, y, grab_left, grab_right):
        self.x0, self.x1, self.y = x0, x1, y
        self.grab_left, self.grab_right = grab_left, grab_right

    def __repr__(self):
        return "[%d..%d @%d]" % (self.x0, self.x1, self.y)


def holes(objects, x0, x1, step=10):
    """Stretches between x0 and x1 with nothing underneath at any height: a fall there
    goes to the world's bottom."""
    spans = sorted((o["cx"] - o["w"] / 2, o["cx"] + o["w"] / 2) for o in objects if surface_of(o))
    out, x = [], x0
    for a, b in spans:
        if b <= x:
            continue
        if a > x + step:
            out.append((x, min(a, x1)))
        x = max(x, b)
        if x >= x1:
            break
    if x < x1 - step:
        out.append((x, x1))
    return [(a, b) for a, b in out if a < x1]


def build_segments(objects):
    raw = []
    for o in objects:
        s = surface_of(o)
        if s:
            raw.append((s[0], o["cx"] - o["w"] / 2, o["cx"] + o["w"] / 2, s[1]))
    raw.sort()
    merged = []
    for y, x0, x1, grab in raw:
        last = merged[-1] if merged else None
        if last and abs(last.y - y) <= 2 and x0 <= last.x1 + 1:
            if x1 > last.x1:
                last.x1, last.grab_right = x1, grab
            continue
        merged.append(Segment(x0, x1, y, grab, grab))
    # hazards lying on a surface make that part of it no place to stand
    hazards = [o for o in objects if o["collide"] == HAZARD and o["kind"] == "item"]
    safe = []
    for s in merged:
        cuts = sorted((h["cx"] - h["w"] / 2, h["cx"] + h["w"] / 2) for h in hazards
                      if abs(h["cy"] + h["h"] / 2 - s.y) <= 16 and h["cx"] + h["w"] / 2 > s.x0
                      and h["cx"] - h["w"] / 2 < s.x1)
        x, left_grab = s.x0, s.grab_left
        for c0, c1 in cuts:
            if c0 - x >= 40:
                safe.append(Segment(x, c0, s.y, left_grab, False))
            x, left_grab = max(x, c1), False
        if s.x1 - x >= 40:
            safe.append(Segment(x, s.x1, s.y, left_grab, s.grab_right))
    return safe


def links(a, b, mounted):
    """Can the hero get from standing on a to standing on b?"""
    dy = a.y - b.y
    if dy <= LAND_UP:
        r = jump_reach(dy, mounted) * MARGIN
        # leaving a's right end (walk off or jump), or its left end
        if b.x1 > a.x1 and b.x0 <= a.x1 + r:
            return True
        if b.x0 < a.x0 and b.x1 >= a.x0 - r:
            return True
        # straight up onto something above a
        if dy > 0 and b.x0 < a.x1 and b.x1 > a.x0:
            return True
    if LAND_UP < dy <= CATCH_UP:
        if b.grab_left and a.x0 < b.x0 <= a.x1 + 40:
            return True
        if b.grab_right and a.x0 - 40 <= b.x1 < a.x1:
            return True
    return False


def bar_spans(objects):
    spans = []
    for o in sorted((o for o in objects if o["collide"] == BAR and o["kind"] in ("block", "target")),
                    key=lambda o: (o["cy"], o["cx"])):
        x0, x1, y = o["cx"] - o["w"] / 2, o["cx"] + o["w"] / 2, o["cy"]
        if spans and abs(spans[-1][2] - y) <= 2 and x0 <= spans[-1][1] + 1:
            spans[-1][1] = max(spans[-1][1], x1)
        else:
            spans.append([x0, x1, y])
    return spans


class Reach:
    def __init__(self, objects, start_x, start_feet, mounted):
        self.objects, self.mounted = objects, mounted
        self.segments = build_segments(objects)
        self.bars = [] if mounted else bar_spans(objects)
        self.trampolines = [o for o in objects if o["collide"] == TRAMPOLINE]
        start = [s for s in self.segments if s.x0 <= start_x <= s.x1 and 0 <= s.y - start_feet <= 40]
        self.reached = set()
        self.bars_reached = set()
        if start:
            self._flood(start[0])

    def _flood(self, first):
        todo = [first]
        self.reached.add(id(first))
        while todo:
            a = todo.pop()
            nexts = [b for b in self.segments if id(b) not in self.reached and links(a, b, self.mounted)]
            for t in self.trampolines:
                if a.x0 <= t["cx"] <= a.x1 and abs(t["cy"] + t["h"] / 2 - a.y) <= 40:
                    nexts += [b for b in self.segments if id(b) not in self.reached
                              and 0 <= a.y - b.y <= TRAMPOLINE_UP
                              and b.x0 - TRAMPOLINE_SIDE <= t["cx"] <= b.x1 + TRAMPOLINE_SIDE]
            for i, (x0, x1, y) in enumerate(self.bars):
                lo, hi = BAR_REACH
                if i not in self.bars_reached and lo <= a.y - y <= hi and x0 < a.x1 and x1 > a.x0:
                    self.bars_reached.add(i)
                    # hang-walk along it, let go anywhere above a surface
                    nexts += [b for b in self.segments if id(b) not in self.reached and b.y > y
                              and b.x0 < x1 and b.x1 > x0]
            for b in nexts:
                if id(b) not in self.reached:
                    self.reached.add(id(b))
                    todo.append(b)

    def stands(self):
        return [s for s in self.segments if id(s) in self.reached]

    def touches(self, o):
        """The object is touched by the hero standing, walking, jumping or flying from a
        trampoline somewhere he can reach."""
        half_w, half_h = o["w"] / 2, o["h"] / 2
        side = jump_reach(0, self.mounted) / 2
        top = BODY_TOP[self.mounted] + RISE_H
        for s in self.stands():
            if s.x0 - side <= o["cx"] <= s.x1 + side and s.y - top - half_h <= o["cy"] <= s.y + half_h:
                return True
        for i in self.bars_reached:
            x0, x1, y = self.bars[i]
            if x0 - 40 <= o["cx"] <= x1 + 40 and y - 20 <= o["cy"] <= y + 200:
                return True
        for t in self.trampolines:
            under = [s for s in self.stands() if s.x0 <= t["cx"] <= s.x1 and abs(t["cy"] + t["h"] / 2 - s.y) <= 40]
            if under and abs(o["cx"] - t["cx"]) <= TRAMPOLINE_SIDE and under[0].y - TRAMPOLINE_UP <= o["cy"] <= under[0].y:
                return True
        return False


def problems(objects, start_x, start_feet, mounted, falls=()):
    """What a player would find out of reach: the finish, pick-ups; and holes to the
    world's bottom other than the falls the level means (x0, x1); empty when all is fine."""
    r = Reach(objects, start_x, start_feet, mounted)
    out = []
    if not r.reached:
        return ["the start stands on no surface"]
    finishes = [o for o in objects if o["collide"] == FINISH and o["kind"] == "item"]
    if not finishes:
        out.append("no finish")
    for f in finishes:
        if not r.touches(f):
            out.append("finish at %d,%d out of reach" % (f["cx"], f["cy"]))
        for a, b in holes(objects, start_x, f["cx"]):
            if not any(f0 <= a + 1 and b <= f1 + 1 for f0, f1 in falls):
                out.append("a hole to the world's bottom at %d..%d" % (a, b))
    for o in objects:
        if o["kind"] == "item" and o["collide"] in PICKUPS and not r.touches(o):
            out.append("%s at %d,%d out of reach" % (o["name"], o["cx"], o["cy"]))
    return out


# --- catapult stages ------------------------------------------------------------------------

CUP_OFFSET = (-45, -10)     # the stone leaves from here, beside the catapult's place
TRACK = 60                  # the catapult rolls this far either way
POWER = (3.0, 15.0)         # the throwing power: the stone leaves at (P, -P) px per frame
WORLD_GRAVITY = 0.1
STONE_RADIUS = 12
THROW_END_X = 800           # the net past the screen's right edge ends every throw
STAGE_SCORES = PICKUPS | {24, 23, 36}


def throw_passes(x0, y0, power, target):
    """Whether a throw of this power from (x0, y0) passes through the target's box."""
    x, y, vx, vy = x0, y0, power, -power
    hw, hh = target["w"] / 2 + STONE_RADIUS, target["h"] / 2 + STONE_RADIUS
    while x < THROW_END_X and y < 600:
        vy += WORLD_GRAVITY
        x += vx
        y += vy
        if abs(x - target["cx"]) <= hw and abs(y - target["cy"]) <= hh:
            return True
    return False


def stage_problems(objects, catapult_x, catapult_y):
    """What a catapult stage offers that no throw can hit: coins, treasure, targets and
    the dormant bodies that only a touch sets going."""
    out = []
    for o in objects:
        scores = o["kind"] in ("item", "target", "physics") and o["collide"] in STAGE_SCORES
        if (o["kind"] == "target" and "cat_target" in o["name"]) or o.get("dormant"):
            scores = True
        if not scores:
            continue
        hit = any(throw_passes(catapult_x + dx + CUP_OFFSET[0], catapult_y + CUP_OFFSET[1], p / 10, o)
                  for dx in range(-TRACK, TRACK + 1, 10)
                  for p in range(int(POWER[0] * 10), int(POWER[1] * 10) + 1, 2))
        if not hit:
            out.append("%s at %d,%d out of the catapult's reach" % (o["name"], o["cx"], o["cy"]))
    return out
