#!/usr/bin/env python3
"""Writes the run camera's clips, content/Animations/Camera/<name>.clip.json, which the clip player on
the camera rig's child "CameraAnimation" (the gameplay scene) plays: the menu's idle sway, the pan
into a run, the pull-back after a race's death, the race's intro and countdown views per lane, and
the race's speed-band widenings of the view.

Every clip animates the same six channels of the animated node, each an offset of the following
camera's own view while the clip plays: the position (x, y, z in the rig's units: lanes 20 apart, the
runner about 15 tall, +z ahead), the turn (pitch and yaw in degrees, in the camera's own frame) and
the field of view as a factor ("fieldOfViewScale"). A channel a clip's keys leave out stays at rest
(offset 0, factor 1), so a clip never keeps what an earlier clip left. Every key is flat, so the view
eases in and out of each pose; the clips that follow another start and end at rest.

Run from anywhere: python3 tools/gen_camera_clips.py [--check]. With --check nothing is written; the
exit code is 1 when a committed file differs from what this script makes (the content test runs it so)."""
import json
import sys

from content_files import write_or_check

FOLDER = "Animations/Camera"
FPS = 30
REST = {"x": 0.0, "y": 0.0, "z": 0.0, "pitch": 0.0, "yaw": 0.0, "fov": 1.0}
CHANNELS = [("x", "localPosition.x"), ("y", "localPosition.y"), ("z", "localPosition.z"),
            ("pitch", "localEulerAngles.x"), ("yaw", "localEulerAngles.y"), ("fov", "fieldOfViewScale")]


def side(sign):
    """A race intro from one side of the track: the camera starts out to the side, ahead and high,
    turned towards the runner, and swings in behind it."""
    return [(0.0, {"x": 28 * sign, "y": 14, "z": 26, "yaw": -32 * sign, "pitch": 10}),
            (1.6, {"x": 10 * sign, "y": 6, "z": 8, "yaw": -10 * sign, "pitch": 4}),
            (3.0, {})]


def countdown(sign):
    """The race's countdown: a slow lean towards the runner's own side and back."""
    return [(0.0, {}), (1.5, {"x": 2 * sign, "y": -2, "z": 4, "yaw": -2 * sign}), (3.0, {})]


def band(start, end):
    """A speed band's change of the view: the field of view from one factor to the other."""
    return [(0.0, {"fov": start}), (0.5, {"fov": end})]


# name -> (wrap, keys); a key is (time in seconds, channel values away from rest).
CLIPS = {
    # The menu: a slow sway around the menu view, the same pose at both ends of the loop.
    "menuIdle": ("Loop", [(0.0, {}), (1.5, {"x": 1.5, "y": 0.6, "yaw": 1.2}), (3.0, {}),
                          (4.5, {"x": -1.5, "y": 0.3, "yaw": -1.2}), (6.0, {})]),
    # Into a run, over the runner's "introRun" (one second): a rise and a swing out as the runner sets
    # off, back behind it as the running camera takes over. The camera rises and looks down rather than
    # pulling back, so the guard behind the runner stays below it in the picture.
    "startPan": ("Once", [(0.0, {}), (0.4, {"x": 4, "y": 8, "z": 2, "pitch": 8, "yaw": -4}), (1.0, {})]),
    # A race's death: the camera rises and pulls back, looking down at the runner, and holds there.
    "endPan": ("ClampForever", [(0.0, {}), (2.0, {"y": 14, "z": -18, "pitch": 12})]),
    "camera_startscenes_l_1": ("Once", side(-1)),
    "camera_startscenes_z_1": ("Once", [(0.0, {"y": 22, "z": 34, "pitch": 18}),
                                        (1.6, {"y": 8, "z": 10, "pitch": 6}), (3.0, {})]),
    "camera_startscenes_r_1": ("Once", side(1)),
    "camera_startscenes_l_2": ("Once", countdown(-1)),
    "camera_startscenes_z_2": ("Once", [(0.0, {}), (1.5, {"y": -2, "z": 5}), (3.0, {})]),
    "camera_startscenes_r_2": ("Once", countdown(1)),
    # The speed bands: the third acceleration level widens the view by a tenth, the energy sprint by a
    # fifth; the widenings hold while the band lasts, the narrowings end at rest.
    "camera_acc_level_3": ("ClampForever", band(1.0, 1.1)),
    "camera_dec_level_3": ("Once", band(1.1, 1.0)),
    "camera_acc_energy": ("ClampForever", band(1.0, 1.2)),
    "camera_acc_level3_to_energy": ("ClampForever", band(1.1, 1.2)),
    "camera_dec_energy_to_level3": ("ClampForever", band(1.2, 1.1)),
    "camera_dec_energy": ("Once", band(1.2, 1.0)),
}


def clip(wrap, keys):
    curves = []
    for channel, prop in CHANNELS:
        points = [[t, round(float(values.get(channel, REST[channel])), 4), 0, 0] for t, values in keys]
        curves.append({"path": "", "property": prop, "keys": points})
    return {"length": keys[-1][0], "fps": FPS, "wrap": wrap, "curves": curves}


def all_files():
    files = {}
    for name, (wrap, keys) in CLIPS.items():
        c = clip(wrap, keys)
        # one line a curve, as the hand-made clips are written
        curves = ",\n".join("  " + json.dumps(curve, separators=(", ", ": ")) for curve in c["curves"])
        text = (f'{{\n "length": {json.dumps(c["length"])},\n "fps": {c["fps"]},\n "wrap": "{c["wrap"]}",\n'
                f' "curves": [\n{curves}\n ]\n}}\n')
        files[f"{FOLDER}/{name}.clip.json"] = text.encode()
    return files


def main():
    return write_or_check("gen_camera_clips.py", all_files(), "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
