#!/usr/bin/env python3
"""Each library's files see only the layers the library names: an include of a layer above it or
beside it fails to compile. For every library, a probe is preprocessed with the flags of one of the
library's own files (from the build's compile_commands.json): a header of a layer it uses must be
found, and a header of a layer it does not use must be the one the preprocessor cannot find.

usage: layer_includes.py BUILD_DIR
"""

import json
import os
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# library folder, a header of a layer it uses, a header of a layer it must not see
CASES = [
    ("platform", "platform/core/Math.h", "foundation/PrefKeys.h"),
    ("kits", "platform/core/Math.h", "foundation/PrefKeys.h"),
    ("foundation", "platform/core/Math.h", "kits/KitTags.h"),
    ("economy", "kits/KitTags.h", "ads/RewardOption.h"),
    ("ads", "economy/WeaponRecords.h", "kits/KitTags.h"),
    ("ads", "economy/WeaponRecords.h", "mission/CountDown.h"),
    ("mission", "ads/RewardOption.h", "menus/StoreLink.h"),
    ("menus", "ads/RewardOption.h", "mission/GameplayControl.h"),
    ("level", "mission/CountDown.h", "menus/StoreLink.h"),
    ("scenes", "level/LeftRightMove.h", "app/CommandErrors.h"),
    ("app", "scenes/Scenes.h", "level/LeftRightMove.h"),
]

# Arguments that name the object file, the dependency file or a precompiled header, and their values.
DROPPED_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ", "-include"}
DROPPED = {"-c", "-MD", "-MMD", "-Winvalid-pch"}


def library_command(entries, folder):
    """The compile command of a source file of the library of src/FOLDER/, as a list."""
    inside = f"{os.sep}src{os.sep}{folder}{os.sep}"
    window = f"{os.sep}src{os.sep}app{os.sep}desktop{os.sep}"  # a library of its own
    for entry in entries:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if inside in path and window not in path and path.endswith(".cpp"):
            args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
            return entry["directory"], path, args
    return None


def preprocess(directory, source, args, probe):
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in DROPPED_WITH_VALUE:
            skip = True
        elif arg not in DROPPED and arg != source and os.path.normpath(os.path.join(directory, arg)) != source:
            kept.append(arg)
    run = subprocess.run(kept + ["-E", "-o", os.devnull, probe], cwd=directory, capture_output=True, text=True)
    return run.returncode, run.stderr


def check(entries, workdir, case):
    folder, allowed, forbidden = case
    found = library_command(entries, folder)
    if not found:
        return f"{folder}: no compile command of a file in src/{folder}/ in compile_commands.json"
    directory, source, args = found
    probe = os.path.join(workdir, f"{folder}-{forbidden.replace('/', '-')}.cpp")
    with open(probe, "w") as out:
        out.write(f'#include "{allowed}"\n#include "{forbidden}"\n')
    code, errors = preprocess(directory, source, args, probe)
    if code == 0:
        return f"{folder}: includes {forbidden}, a layer it does not name, and it compiles"
    if f"{allowed}: No such file" in errors:
        return f"{folder}: cannot include {allowed}, a layer it names:\n{errors}"
    if f"{forbidden}: No such file" not in errors:
        return f"{folder}: the probe failed for another reason than {forbidden}:\n{errors}"
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(os.path.join(sys.argv[1], "compile_commands.json")) as f:
        entries = json.load(f)
    with tempfile.TemporaryDirectory(prefix="ms-layers-") as workdir, ThreadPoolExecutor(4) as pool:
        faults = [fault for fault in pool.map(lambda c: check(entries, workdir, c), CASES) if fault]
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
