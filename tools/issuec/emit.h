// What issuec writes: the generated C++ source of the issue, and the layout summary as JSON.
#pragma once

#include <string>

#include "issue.h"

// A translation unit defining `issue` from a constant IssueData and the IssueImage, with no
// dynamic initialisation. ISSUE_IMAGE_SECTION, if defined, places the image (the DOS build).
std::string generatedsource(const Issue& issue, const std::string& origin);

// {"headerrows":H,"menuentries":M,"rowcount":R,"sections":[{"title":"…","start":S,"rows":N},…]}
std::string summaryjson(const Issue& issue);
