// shaperender --demo: a whole run of the demo with a scripted keyboard.
#pragma once

#include <string>

// Runs the demo so that stage i draws exactly the i-th of the comma-separated batch counts (one
// per stage; "pictures": the batches of each stage's published picture, from the routine table),
// and leaves in the window the picture of stage `stage` (a number from 1 as text, or "last") as
// it stood just before that stage was cleared. False with a message in error when the arguments
// are wrong.
bool renderdemo(const std::string& batches, const std::string& stage, std::string& error);
