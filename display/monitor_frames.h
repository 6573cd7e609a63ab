// One frame for each monitor the saver window covers: as each monitor
// shows a map of its own, at its own random place, each monitor keeps the
// frame state a single screen keeps (where its map stands, the minute of
// its last full frame, its terminator table, its outline image and its
// Moon). The composer draws on one monitor at a time: entering a monitor
// makes the frame globals and FrameArea that monitor's, so the drawing of
// one frame is the same whether the screen has one monitor or many.
#ifndef LUMATERRA_DISPLAY_MONITOR_FRAMES_H
#define LUMATERRA_DISPLAY_MONITOR_FRAMES_H

#include "render/map_placement.h"
#include "win16.h"

// The most monitors that get a map; any further ones stay black.
const int kMostMonitors = 16;

// How many monitors the window covers; they are asked for on first use
// after a layout was forgotten.
int MonitorFrameCount(HWND window);

// The monitor's part of the window's client area.
RECT MonitorFrameArea(int index);

// Where monitor `index`'s map stands now (its MapPlacement).
MapPlacement MonitorFramePlacement(int index);

// Makes the frame globals (and FrameArea) those of monitor `index`,
// keeping the ones they held for the monitor entered before.
void EnterMonitorFrame(int index);

// Back to the first monitor's frame, with FrameArea empty again: between
// ticks the globals are the first monitor's.
void LeaveMonitorFrames();

// Forgets every monitor's frame and the layout, releasing what each holds
// (its outline image, terminator table and Moon icon): the next tick asks
// for the monitors again and makes a full frame on each.
void ForgetMonitorFrames();

// Releases the frames of every monitor but the one entered (its own are
// the globals, released by their owners), and forgets the layout.
void ReleaseOtherMonitorFrames();

#endif
