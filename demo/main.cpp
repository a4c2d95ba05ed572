// shapeshow: the mode 13h demo of the issue.
#include "demo_driver.h"
#include "demo_platform.h"

int main() { endprogram(demo()); }
