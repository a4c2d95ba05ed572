#pragma once
void runpixelcheck();
