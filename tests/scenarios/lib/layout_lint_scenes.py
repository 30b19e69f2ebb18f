"""The scenes the layout lint plays, each a list of moments: the runner lines that lead to it from
the one before, then the nodes a child must touch at that moment. A touch path ending in "/*"
stands for every shown child of that node (a panel's thumbnails). Add a scene by appending to
SCENES; excuse a node with a reason in EXCEPTIONS."""

from collections import namedtuple

Scene = namedtuple("Scene", "start moments")
Moment = namedtuple("Moment", "label steps touch")


def rub(x0, y0, x1, y1, moves):
    """A touch that picks a tool up at (x0, y0), rubs it at (x1, y1) and lets go."""
    return ["down %d %d" % (x0, y0)] + ["move %d %d" % (x1 + i % 2, y1) for i in range(moves)] + \
        ["up %d %d" % (x1, y1), "wait 0.3"]


def _card():
    return [
        Moment("start", ["wait 9"], ["b0"]),
        Moment("paper laid", ["tapnode b0", "wait 1.5"], ["b1", "whitePaper"]),
        Moment("ruled", ["dragnode b1 whitePaper 10", "wait 11.2"], ["b2"]),
        Moment("pencil line", ["tapnode b2", "tapnode b2"], ["b3", "whitePaper"]),
        Moment("cut", ["dragnode b3 whitePaper", "wait 7.5"], ["b3", "whitePaper"]),
        Moment("cut again", ["dragnode b3 whitePaper", "wait 8.5"], ["b4", "whitePaper"]),
        Moment("glued", ["dragnode b4 whitePaper", "wait 9.5"], ["sb0", "whitePaper"]),
    ]


def _shop():
    moments = [Moment("start", ["wait 7.2"], ["food0", "trollyBack"])]
    for i in range(11):
        moments.append(Moment("good %d in" % (i + 1), ["dragnode food%d trollyBack 10" % i, "wait 2.2"],
                              ["food%d" % (i + 1), "trollyBack"]))
    return moments


def _cake_kitchen():
    return [
        Moment("start", ["wait 0.5"], ["b0", "handPointing"]),
        Moment("flour in", ["dragnode b0 handPointing 10", "wait 6.7"], ["b1", "handPointing"]),
        Moment("milk in", ["dragnode b1 handPointing 10", "wait 4.7"], ["b2", "handPointing"]),
        Moment("sugar in", ["dragnode b2 handPointing 10", "wait 5.7"], ["b3"]),
        Moment("eggs in", ["tapnode b3", "wait 3.7"], ["b4"]),
        Moment("mixed", ["tapnode b4", "wait 14.6"], ["bowlBtn"]),
        Moment("bowl taken", ["tapnode bowlBtn", "wait 1.4"], ["fullBowlBtn"]),
        Moment("poured", ["tapnode fullBowlBtn", "wait 4.4"], ["ovenBtn"]),
        Moment("oven open", ["tapnode ovenBtn", "wait 1.2"], ["on_btn"]),
        Moment("oven on", ["tapnode on_btn", "wait 3.4"], ["steel_bowl"]),
    ]


def _cake_decorating():
    buttons = ["grid_left/btn%d" % i for i in range(4)]
    moments = [Moment("start", ["wait 1"], buttons)]
    for i in range(4):
        moments.append(Moment("list %d open" % i, ["tapnode grid_left/btn%d" % i, "wait 0.6"], buttons + ["grid/*"]))
    return moments


def _spa():
    return [
        Moment("start", ["wait 7"], ["soapBtn"]),
        Moment("soaped", rub(153, 114, 600, 420, 220), ["showerBtn"]),
        Moment("showered", ["tapnode showerBtn", "wait 7.5"], ["towelBtn"]),
        Moment("dried", rub(823, 103, 620, 410, 235), ["spongeBtn"]),
        Moment("sponged", rub(378, 85, 620, 420, 220), ["showerBtn"]),
        Moment("showered again", ["tapnode showerBtn", "wait 7.5"], ["towelBtn"]),
        Moment("tray changed", rub(823, 103, 620, 410, 235) + ["wait 5.3"], ["cucumberbtn1", "cucumberBtn2"]),
        Moment("cucumbers on", ["tapnode cucumberBtn2", "wait 2.3"], ["mask1Btn"]),
    ]


def _make_up():
    buttons = ["grid_Left/btn%d" % i for i in range(4)]
    return [
        Moment("start", ["wait 7"], ["pluckerBtn"]),
        Moment("plucked", ["tapnode pluckerBtn", "wait 17"], ["powderBtn"]),
        Moment("powdered", ["tapnode powderBtn", "wait 6"], buttons),
        Moment("lenses open", ["tapnode grid_Left/btn0", "wait 0.6"], buttons + ["grid/*"]),
    ]


def _dress_up():
    buttons = ["grid_Left/btn%d" % i for i in range(5)]
    moments = [Moment("start", ["wait 7"], buttons)]
    for i in range(5):
        moments.append(Moment("list %d open" % i, ["tapnode grid_Left/btn%d" % i, "wait 0.6"], buttons + ["grid/*"]))
    return moments


def spots(x, y, moves, points):
    """A touch that picks a tool up at (x, y), rests `moves` moves on each point in turn and lets go."""
    return ["down %d %d" % (x, y)] + ["move %d %d" % p for p in points for _ in range(moves)] + \
        ["up %d %d" % points[-1]]


def _pony_clean():
    door = ["doorRepair/grid/btn%d" % i for i in range(5)]
    roof = ["roofRepair/grid/btn%d" % i for i in range(5)]
    return [
        Moment("start", ["wait 7"], ["btn0"]),
        Moment("basket down", ["drag 892 524 400 250 3", "wait 2.5"], ["btn1"]),
        Moment("webs gone", rub(889, 431, 300, 560, 44) + ["wait 2.2"], ["btn2"]),
        Moment("waste away", ["tap 888 338", "wait 3.3"], ["btn3"]),
        Moment("floor swept", rub(887, 244, 350, 100, 44) + ["wait 2"], ["btn4"]),
        Moment("door close-up", spots(896, 152, 41, [(230, 330), (400, 380), (560, 330), (690, 420)]) +
               ["wait 3"], door),
        Moment("door looked at", ["tap 91 560"], door),
        Moment("hinge on", ["tap 91 465"], door),
        Moment("door nailed", ["tap 91 370"], door),
        Moment("door mended", ["tap 91 275", "wait 7.3"], door),
        Moment("roof close-up", spots(91, 185, 41, [(450, 190), (600, 450)]) + ["wait 4.7"], roof),
        Moment("tiles on", ["tap 75 560"], roof),
        Moment("roof nailed", ["tap 75 465"], roof),
        Moment("roof hammered", ["tap 75 370", "wait 1.2"], roof),
    ] + _roof_rubbish(roof)


def _roof_rubbish(roof):
    """The basket, then each piece of rubbish thrown into it, the rest still to touch."""
    rubbish = ["roofRepair/can1", "roofRepair/can2", "roofRepair/nail1", "roofRepair/nail2"]
    moments = [Moment("basket out", ["tap 75 275"], roof + rubbish)]
    for i, piece in enumerate(rubbish):
        moments.append(Moment("%s thrown" % piece.split("/")[1], ["tapnode " + piece, "wait 0.6"], roof + rubbish[i + 1:]))
    return moments


def _pony_spa():
    return [
        Moment("start", ["wait 7"], ["shampooBtn"]),
        Moment("shampooed", ["drag 108 165 500 300 10", "wait 4.6"], ["flowerBtn"]),
        Moment("flower given", ["drag 271 148 430 380 10", "wait 4.3"], ["spongeBtn"]),
        Moment("soaped", rub(480, 93, 420, 250, 240), ["showerBtn"]),
        Moment("showered", ["tapnode showerBtn", "wait 6.8"], ["towelBtn"]),
        Moment("dried", rub(823, 103, 420, 250, 260) + ["wait 5.3"], ["cucumberbtn1", "cucumberBtn2"]),
        Moment("cucumber on", ["tapnode cucumberbtn1", "wait 2.3"], ["mask1Btn"]),
        Moment("green mask on", rub(170, 124, 560, 380, 250), ["showerBtn"]),
        Moment("face showered", ["tapnode showerBtn", "wait 7.8"], ["towelBtn"]),
        Moment("face dried", rub(823, 103, 560, 380, 280), ["mask2Btn"]),
    ]


def _pony_dress_up():
    buttons = ["grid_Left/btn%d" % i for i in range(4)]
    moments = [Moment("start", ["wait 7"], buttons)]
    for i in range(4):
        moments.append(Moment("list %d open" % i, ["tapnode grid_Left/btn%d" % i, "wait 0.6"], buttons + ["grid/*"]))
    return moments


def _day_party():
    # Each thing, the spot it goes to, and how long its arrival takes (the gift's baby pony longest).
    things = [("b0", "handPointingUpper", 1), ("b1", "handPointingUpper", 1), ("b2", "handPointing", 9),
              ("b3", "handPointing", 1), ("b4", "handPointing", 1)]
    moments = [Moment("start", ["wait 1"], ["b0", "handPointingUpper"])]
    for (thing, spot, seconds), (following, its_spot, _) in zip(things, things[1:]):
        moments.append(Moment("%s in place" % thing, ["dragnode %s %s 10" % (thing, spot), "wait %g" % seconds],
                              [following, its_spot]))
    return moments


def _playground():
    return [
        Moment("start", ["wait 1"], ["ball"]),
        Moment("ball once", ["tapnode ball", "wait 2.2"], ["ball"]),
        Moment("ball twice", ["tapnode ball", "wait 2.2"], ["girl"]),
        Moment("slid once", ["tap 750 420", "wait 5.2"], ["girl"]),
    ]


def _meal():
    foods = ["cake1", "cake2", "cake3", "banana1", "strawberry1", "glass", "grass", "apple1", "waterBowl"]
    moments = [Moment("start", ["wait 1"], [foods[0]])]
    for eaten, following in zip(foods, foods[1:]):
        moments.append(Moment("%s eaten" % eaten, ["tapnode %s" % eaten, "wait 3.1"], [following]))
    return moments


def _pony_home():
    """The tools are dragged out of the grid over the line at x 300; the rest are taps."""
    def drag_tool(y):
        return "drag 80 %d 400 %d 10" % (y, y)
    moments = [
        Moment("start", ["wait 5.8"], ["grid/btn0"]),
        Moment("digger here", [drag_tool(560), "wait 1.2"], ["digger"]),
        Moment("dug once", ["tapnode digger", "wait 6.2"], ["digger"]),
        Moment("dug twice", ["tapnode digger", "wait 6.2"], ["digger"]),
        Moment("dug", ["tapnode digger", "wait 9.2"], ["grid/btn1"]),
        Moment("plank 1 brought", [drag_tool(488), "wait 0.8"], ["w1"]),
    ]
    for k in range(1, 10):
        moments.append(Moment("plank %d placed" % k, ["tapnode w%d" % k, "wait 1.7"], ["w%d" % (k + 1)]))
    moments += [
        Moment("frame up", ["tapnode w10", "wait 3.8"], ["grid/btn2"]),
        Moment("nails in", [drag_tool(416), "wait 1.2"], ["grid/btn3"]),
        Moment("hammer here", [drag_tool(344), "wait 0.7"], ["hammar"]),
        Moment("struck once", ["tapnode hammar", "wait 1.2"], ["hammar"]),
        Moment("struck twice", ["tapnode hammar", "wait 1.2"], ["hammar"]),
        Moment("nailed", ["tapnode hammar", "wait 3.8"], ["grid/btn4"]),
        Moment("roof shown", [drag_tool(272), "wait 0.8"], ["roof"]),
    ]
    decorations = ["roof", "dryGrass", "door1", "door2", "window", "tree", "ponyDress", "lamps", "ponyGrass", "title"]
    for placed, shown in zip(decorations, decorations[1:]):
        moments.append(Moment("%s on" % placed, ["tapnode %s" % placed, "wait 1.2"], [shown]))
    moments += [
        Moment("decorated", ["tapnode title", "wait 3.8"], ["grid/btn5"]),
        Moment("floor shown", [drag_tool(200), "wait 0.8"], ["floor"]),
        Moment("built", ["tapnode floor", "wait 1"], []),
    ]
    return moments


def _photo():
    """The pony dress-up's camera leads to the photo scene; its home button is a shell button."""
    return [
        Moment("photo", ["wait 7", "tap 70 70", "wait 2"], ["save"]),
        Moment("photo saved", ["tapnode save", "wait 1"], []),
    ]


SCENES = [
    Scene("GamePlayCard", _card()),
    Scene("GamePlayShoping", _shop()),
    Scene("GamePlayCake", _cake_kitchen()),
    Scene("GamePlaySceneCakeDressup", _cake_decorating()),
    Scene("GamePlayHairWash", _spa()),
    Scene("GamePlayMakeUp", _make_up()),
    Scene("GamePlayGirlDressUp", _dress_up()),
    Scene("GamePlayDayParty", _day_party()),
    Scene("GamePlayPlay", _playground()),
    Scene("GamePlayEating", _meal()),
    Scene("GamePlayPonyHome", _pony_home()),
    Scene("GamePlayPonyClean", _pony_clean()),
    Scene("GamePlayPonyHairWash", _pony_spa()),
    Scene("GamePlayPonyDressUp", _pony_dress_up()),
    Scene("GamePlayPonyDressUp", _photo()),
]

# (scene, node path) -> why the lint excuses it.
EXCEPTIONS = {
    ("GamePlayPonyClean", "GamePlayClean/btn4"): "the house sponge's rest place (896.81, 152.32) and the sound "
                                                 "button at (900, 60) are both fixed places of the game; 20 px "
                                                 "apart, and a touch that starts on the awaited sponge is the "
                                                 "sponge's, never the button's",
    ("GamePlayEating", "girl"): "she sits behind the table, which hides her legs; what shows of her ends above the "
                                "home button",
}
