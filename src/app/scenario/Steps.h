#pragma once
// The runner's own steps: the session and its clocks, and a player's input.

namespace ms::scenario {

class Actions;

// version, pref set/delete, boot, start scene, wait, wait until, frames, expect, focus, network,
// clock set, timezone.
void AddSessionSteps(Actions& actions);
// press, toggle, slide, call, and the pressable condition.
void AddInputSteps(Actions& actions);
// timescale, analytics fail, shot; the sound, backgrounded, shared, render, frame-rate, warnings
// and errors conditions.
void AddDeviceSteps(Actions& actions);
// file write/delete/corrupt, disk full|ok, and the file condition, through the platform's file layer.
void AddFileSteps(Actions& actions);
// set, and the field condition: public tuning fields of live components.
void AddFieldSteps(Actions& actions);

}  // namespace ms::scenario
