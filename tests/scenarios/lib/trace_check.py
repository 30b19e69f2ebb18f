#!/usr/bin/env python3
"""Reads and checks a trace written by `tulip --trace FILE`.

Every line must be one JSON object whose first keys are "t", "f", "ev" in this order, with
"t" equal to f / 30 (3 decimals) and "f" never decreasing. Loading fails (TraceError) otherwise.

As a library (from a scenario's Python code; common.sh puts this folder on PYTHONPATH):
    from trace_check import Trace
    trace = Trace("run.trace")
    trace.require("scene", name="MainMenu")          # the first match, or fails
    trace.require_none("missing")
    trace.require_at(1.0, "setting", key="foo")
    trace.events("sound", file="sounds/a.mp3")      # every match, in order
    trace.sound_frames("sounds/a.mp3")               # the frames it played on
    trace.dumped("cake1")                            # the roots of the dumps of node cake1
    lands_after(start, 2, frame)                     # a wait of 2 s from start landed on frame
    find_node(root, "hand"), child_node(root, "house/door"), rounded_position(pos)

From a shell, each CHECK is one argument:
    trace_check.py run.trace 'scene name=MainMenu' '!missing' '@1.0 setting key=foo' '#2 sound'
      EV k=v ...      an event EV with these fields exists
      !EV k=v ...     no such event
      @T EV k=v ...   such an event at frame time T seconds
      #N EV k=v ...   exactly N such events
      first EV k=v... the trace's first event is such an event
    A value is read as JSON when it parses (3, true, "a b", {"k": 1}), else as a plain word; a
    JSON object or array also matches a field holding that JSON as text (bridge "json").
    Exit status 0 when every check holds; 1 with one line per failed check.
"""

import json
import math
import sys

FRAME_SECONDS = 1.0 / 30
LEADING_KEYS = ["t", "f", "ev"]


class TraceError(Exception):
    pass


def _ordered_pairs(pairs):
    keys = [k for k, _ in pairs]
    if len(set(keys)) != len(keys):
        raise TraceError("duplicate key in %s" % keys)
    return dict(pairs)


def parse_line(text, number):
    """One trace line as a dict; raises TraceError naming the line when it breaks the format."""
    try:
        event = json.loads(text, object_pairs_hook=_ordered_pairs)
    except (ValueError, TraceError) as error:
        raise TraceError("line %d: not JSON (%s): %s" % (number, error, text))
    if not isinstance(event, dict):
        raise TraceError("line %d: not a JSON object: %s" % (number, text))
    if list(event.keys())[:3] != LEADING_KEYS:
        raise TraceError("line %d: keys do not start with t, f, ev: %s" % (number, text))
    t, f, ev = event["t"], event["f"], event["ev"]
    if not isinstance(f, int) or isinstance(f, bool) or f < 0:
        raise TraceError("line %d: f is not a frame number: %s" % (number, text))
    if not isinstance(t, (int, float)) or isinstance(t, bool) or abs(t - round(f * FRAME_SECONDS, 3)) > 1e-9:
        raise TraceError("line %d: t does not match f: %s" % (number, text))
    if not isinstance(ev, str) or not ev:
        raise TraceError("line %d: ev is not a name: %s" % (number, text))
    return event


def _same(actual, expected):
    # A field holding JSON text ("json" of bridge events) matches the structure it encodes.
    if isinstance(expected, (dict, list)) and isinstance(actual, str):
        try:
            return json.loads(actual) == expected
        except ValueError:
            return False
    if isinstance(expected, bool) or isinstance(actual, bool):
        return type(actual) is type(expected) and actual == expected
    return actual == expected


def matches(event, ev, fields):
    if event["ev"] != ev:
        return False
    return all(key in event and _same(event[key], value) for key, value in fields.items())


def describe(ev, fields):
    return " ".join([ev] + ["%s=%s" % (k, json.dumps(v)) for k, v in fields.items()])


class Trace:
    def __init__(self, path):
        self.path = path
        self.lines = []
        with open(path, encoding="utf-8") as handle:
            previous = 0
            for number, text in enumerate(handle, start=1):
                text = text.rstrip("\n")
                event = parse_line(text, number)
                if event["f"] < previous:
                    raise TraceError("line %d: frame goes back from %d: %s" % (number, previous, text))
                previous = event["f"]
                self.lines.append(event)
        if not self.lines:
            raise TraceError("%s: empty trace" % path)

    def events(self, ev, **fields):
        return [e for e in self.lines if matches(e, ev, fields)]

    def first(self, ev, **fields):
        found = self.events(ev, **fields)
        return found[0] if found else None

    def _fail(self, message):
        raise AssertionError("%s: %s" % (self.path, message))

    def require(self, ev, **fields):
        event = self.first(ev, **fields)
        if event is None:
            self._fail("no event %s" % describe(ev, fields))
        return event

    def require_none(self, ev, **fields):
        found = self.events(ev, **fields)
        if found:
            self._fail("unexpected event %s: %s" % (describe(ev, fields), json.dumps(found[0])))

    def require_at(self, seconds, ev, **fields):
        frame = round(seconds / FRAME_SECONDS)
        found = [e for e in self.events(ev, **fields) if e["f"] == frame]
        if not found:
            times = [e["t"] for e in self.events(ev, **fields)]
            self._fail("no event %s at t=%.3f (found at %s)" % (describe(ev, fields), seconds, times))
        return found[0]

    def require_count(self, count, ev, **fields):
        found = self.events(ev, **fields)
        if len(found) != count:
            self._fail("%d events %s, expected %d" % (len(found), describe(ev, fields), count))

    def require_first(self, ev, **fields):
        if not matches(self.lines[0], ev, fields):
            self._fail("first event is %s, expected %s" % (json.dumps(self.lines[0]), describe(ev, fields)))

    def sound_frames(self, file, **fields):
        """The frames on which the sound of this file started, in order."""
        return frames_of(self.events("sound", file=file, **fields))

    def sound_frames_in(self, folder):
        """The frames on which a sound from files under folder ("sounds/x/") started, in order."""
        return frames_of(e for e in self.events("sound") if e["file"].startswith(folder))

    def anim_timeline(self, node, start):
        """(name, frames since start) of each animation run on node, in order."""
        return [(e["name"], e["f"] - start) for e in self.events("anim", node=node)]

    def dumps(self, name):
        """The "tree" events (dumps) whose root is the node called name, in order."""
        return [e for e in self.events("tree") if e["root"]["name"] == name]

    def dumped(self, name):
        """The roots of the dumps of the node called name, in order."""
        return [e["root"] for e in self.dumps(name)]

    def dumped_with_frames(self, name):
        """(frame, root) of each dump of the node called name, in order."""
        return [(e["f"], e["root"]) for e in self.dumps(name)]


def frames_of(events):
    """The frame numbers of these events, in order."""
    return [e["f"] for e in events]


def lands_after(start, seconds, frame, slack=1):
    """Whether a wait of seconds from frame start lands on frame: the wait to the nearest whole
    frame, or up to slack frames later (what a call-back starts runs in a later frame)."""
    return 0 <= frame - start - round(seconds * 30) <= slack


def lands_after_rounded_up(start, seconds, frame, slack=1):
    """As lands_after, for a wait that ends on the first frame at or past its time."""
    return 0 <= frame - start - math.ceil(seconds * 30 - 1e-6) <= slack


def require_seconds_near(actual, expected, what, frames=1):
    """Fails unless two times in seconds are at most frames whole frames apart (trace times are
    rounded to 3 decimals, so they are compared in frames)."""
    got, want = round(actual / FRAME_SECONDS), round(expected / FRAME_SECONDS)
    assert abs(got - want) <= frames, "%s after %d frames, expected %d" % (what, got, want)


def rounded_position(pos):
    """A dumped position to 2 decimals, to compare with a layout's numbers."""
    return [round(v, 2) for v in pos]


_DECODER = json.JSONDecoder()


def bridge_named(trace, name, ev="bridge_out"):
    """The bridge events (bridge_out, or bridge_in) carrying a message called name, in order."""
    found = []
    for event in trace.events(ev):
        try:
            message = json.loads(event.get("json", ""))
        except ValueError:
            continue
        if isinstance(message, dict) and message.get("calling_method_name") == name:
            found.append(event)
    return found


def tree_nodes(event):
    """Every node of a "tree" event (a dump), depth first, each a dict with its own fields."""
    found, stack = [], [event["root"]]
    while stack:
        node = stack.pop()
        found.append(node)
        stack.extend(reversed(node.get("children", [])))
    return found


def find_node(root, name):
    """The first node called name in a dumped tree (root included, depth first), or None."""
    return next((node for node in tree_nodes({"root": root}) if node["name"] == name), None)


def child_node(root, path):
    """The node reached from root through its own children by the names of path ("a" or "a/b"),
    not a deeper node of the same name; fails when there is none."""
    node = root
    for name in path.split("/"):
        found = [c for c in node.get("children", []) if c["name"] == name]
        assert found, "%s has no child %s" % (node["name"], name)
        node = found[0]
    return node


def _tokens(check):
    """Words of a check; a value after "=" may be a JSON text with spaces ("a b", {"k": 1})."""
    tokens, i = [], 0
    while i < len(check):
        if check[i].isspace():
            i += 1
            continue
        start = i
        while i < len(check) and not check[i].isspace() and check[i] != "=":
            i += 1
        if i < len(check) and check[i] == "=":
            key, i = check[start:i], i + 1
            try:
                value, i = _DECODER.raw_decode(check, i)
            except ValueError:
                end = i
                while end < len(check) and not check[end].isspace():
                    end += 1
                value, i = check[i:end], end
            tokens.append((key, value))
        else:
            tokens.append(check[start:i])
    return tokens


def _parse_check(check):
    words = _tokens(check)
    if not words or not isinstance(words[0], str):
        raise TraceError("check without an event name: %r" % check)
    head = words[0]
    kind, argument = "has", None
    if head == "first":
        kind, words = "first", words[1:]
    elif head.startswith("!"):
        kind, words = "none", [head[1:]] + words[1:]
    elif head.startswith("@") or head.startswith("#"):
        kind, argument, words = ("at" if head[0] == "@" else "count"), float(head[1:]), words[1:]
    if not words or not isinstance(words[0], str) or not words[0]:
        raise TraceError("check without an event name: %r" % check)
    fields = {}
    for word in words[1:]:
        if not isinstance(word, tuple):
            raise TraceError("field without '=' in check %r" % check)
        fields[word[0]] = word[1]
    return kind, argument, words[0], fields


def run_check(trace, check):
    kind, argument, ev, fields = _parse_check(check)
    if kind == "has":
        trace.require(ev, **fields)
    elif kind == "none":
        trace.require_none(ev, **fields)
    elif kind == "at":
        trace.require_at(argument, ev, **fields)
    elif kind == "count":
        trace.require_count(int(argument), ev, **fields)
    else:
        trace.require_first(ev, **fields)


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    try:
        trace = Trace(argv[1])
    except (OSError, TraceError) as error:
        print("trace_check: %s" % error)
        return 1
    failed = 0
    for check in argv[2:]:
        try:
            run_check(trace, check)
        except (AssertionError, TraceError, ValueError) as error:
            print("trace_check: %s" % error)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
