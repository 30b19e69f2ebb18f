"""Layout lint: what a child must touch lies on screen and clear of the shell buttons, and no figure
stands on a button. It reads the runner's `tree` dumps: those of the moments listed in
layout_lint_scenes.py, and one at every move the demo meets playing the whole game
(`demo_moments`), where what a child must touch is the move's item and a drag's target."""

DESIGN_W, DESIGN_H = 960, 640
BUTTON_MARGIN = 24
FIGURE_COVER = 0.25
SHELL_PICTURES = {"home.png", "next_btn.png", "soundOn.png", "soundOff.png", "camera.png"}
FIGURE_TYPES = {"Skeleton"}


def _shown(node, parent_shown=True):
    return parent_shown and node["visible"] and node["opacity"] > 0


def _walk(node, parent_shown=True, path=()):
    shown = _shown(node, parent_shown)
    here = path + (node["name"],)
    yield node, shown, here
    for child in node.get("children", []):
        yield from _walk(child, shown, here)


def _has_area(box):
    return box[2] > 0 and box[3] > 0


def shell_buttons(root):
    return [(n["picture"], n["box"]) for n, shown, _ in _walk(root)
            if shown and n.get("picture") in SHELL_PICTURES and _has_area(n["box"])]


def figure_box(node):
    """The union of a figure's visible parts (a rig's own box is empty)."""
    boxes = [n["box"] for n, shown, _ in _walk(node) if shown and n.get("picture") and _has_area(n["box"])]
    if not boxes:
        return None
    x0 = min(b[0] for b in boxes)
    y0 = min(b[1] for b in boxes)
    x1 = max(b[0] + b[2] for b in boxes)
    y1 = max(b[1] + b[3] for b in boxes)
    return [x0, y0, x1 - x0, y1 - y0]


def gap(a, b):
    """The distance between two boxes (0 when they touch or overlap)."""
    dx = max(b[0] - (a[0] + a[2]), a[0] - (b[0] + b[2]), 0)
    dy = max(b[1] - (a[1] + a[3]), a[1] - (b[1] + b[3]), 0)
    return (dx * dx + dy * dy) ** 0.5


def overlap_area(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(w, 0) * max(h, 0)


def inside_screen(box):
    return box[0] >= 0 and box[1] >= 0 and box[0] + box[2] <= DESIGN_W and box[1] + box[3] <= DESIGN_H


def find_path(root, path):
    """A node by a runner PATH: the first name searched depth-first, each next among its descendants."""
    node = root
    for name in path.split("/"):
        found = next((n for n, _, _ in _walk(node) if n is not node and n["name"] == name), None)
        if found is None:
            return None
        node = found
    return node


def touched_boxes(root, touch, problems):
    """(path, box) of every node named by touch; a path ending in "/*" names the shown children."""
    for path in touch:
        panel = path.endswith("/*")
        node = find_path(root, path[:-2] if panel else path)
        if node is None:
            problems.append("%s: not in the scene" % path)
        elif not panel:
            yield path, node["box"]
        else:
            for i, child in enumerate(node.get("children", [])):
                if _shown(child) and _has_area(child["box"]):
                    yield "%s[%d]" % (path[:-2], i), child["box"]


def lint(root, touch, exceptions=()):
    """Problems of one moment: touch lists the node paths a child must touch now; exceptions the
    node paths excused at this moment."""
    problems = []
    buttons = shell_buttons(root)
    for path, box in touched_boxes(root, touch, problems):
        if path in exceptions:
            continue
        if not inside_screen(box):
            problems.append("%s: box %s runs off the %dx%d screen" % (path, box, DESIGN_W, DESIGN_H))
        for picture, button in buttons:
            if gap(box, button) < BUTTON_MARGIN:
                problems.append("%s: box %s within %d px of the %s button %s"
                                % (path, box, BUTTON_MARGIN, picture, button))
    for node, shown, _ in _walk(root):
        if node["type"] not in FIGURE_TYPES or not shown or node["name"] in exceptions:
            continue
        box = figure_box(node)
        if box is None:
            continue
        for picture, button in buttons:
            cover = overlap_area(box, button) / (button[2] * button[3])
            if cover > FIGURE_COVER:
                problems.append("figure %s: box %s covers %d %% of the %s button %s"
                                % (node["name"], [round(v) for v in box], cover * 100, picture, button))
    return problems


# A drag's target as big as this share of the screen is a whole layer (drop anywhere), not a spot.
WHOLE_LAYER = 0.5


def _move_touch(root, move):
    """The node paths a child must touch for a traced move: the item (an unnamed one stands for the
    shown items of its panel) and a drag's target spot; none for a shell button or the next arrow."""
    if move["kind"] == "next" or not move.get("node"):
        return []
    paths = []
    node = move["node"]
    item = find_path(root, node.rstrip("/")) if node.strip("/") else None
    if item is not None and item.get("picture") in SHELL_PICTURES:
        return []
    paths.append(node[:-1] + "/*" if node.endswith("/") else node)
    target = move.get("target")
    if move["kind"] == "drag" and target:
        spot = find_path(root, target)
        if spot is not None and spot["box"][2] * spot["box"][3] < WHOLE_LAYER * DESIGN_W * DESIGN_H:
            paths.append(target)
    return paths


def demo_moments(trace):
    """(scene, move, touch paths, tree root) for each dump of a demo run: the move is the last one
    traced before the dump, the scene the last one started."""
    scene, move = None, None
    for event in trace.lines:
        if event["ev"] == "scene":
            scene = event["name"]
        elif event["ev"] == "move":
            move = event
        elif event["ev"] == "tree" and move is not None:
            yield scene, move, _move_touch(event["root"], move), event["root"]
            move = None
