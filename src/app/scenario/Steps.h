#pragma once
// The runner's own steps: the session and its clocks, and a player's input.

namespace ms::scenario {

class Vocabulary;

// version, pref set/delete, boot, start scene, wait, wait until, frames, expect, focus, network,
// clock set, timezone.
void AddSessionSteps(Vocabulary& vocabulary);
// press, toggle, slide, call, and the pressable condition.
void AddInputSteps(Vocabulary& vocabulary);
// timescale, analytics fail, shot; the sound, backgrounded, shared, render, frame-rate, warnings
// and errors conditions.
void AddDeviceSteps(Vocabulary& vocabulary);
// file write/delete/corrupt, disk full|ok, and the file condition, through the platform's file layer.
void AddFileSteps(Vocabulary& vocabulary);
// set, and the field condition: public tuning fields of live components.
void AddFieldSteps(Vocabulary& vocabulary);

}  // namespace ms::scenario
