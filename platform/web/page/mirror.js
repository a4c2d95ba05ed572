// What screen readers get: the screen's rows as words in the mirror, a section's first row named
// as a heading, and what a key changed said in the live region.

var said = document.getElementById("said");

// A row as words: line graphics and block letters left out, letters spaced out for show
// ("p a r t   3") read as the words they spell.
function words(text) {
  var parts = text.replace(/[\u2500-\u259f\u00a0]+/g, " ").trim().split(/ {2,}/);
  for (var i = 0; i < parts.length; ++i) {
    if (/^[A-Za-z0-9]( [A-Za-z0-9]){2,}$/.test(parts[i])) parts[i] = parts[i].replace(/ /g, "");
  }
  return parts.join(" ");
}

// Said once, politely; the same words again are said again.
function announce(text) {
  said.textContent = "";
  if (text) said.textContent = text;
}

// The mirror holds the screen's rows as words. On a page a section's first row (the top of its
// banner, whose block letters say nothing to a screen reader) is named by the section's menu
// title, as a heading; on the front screen the highlighted entry is said to be so.
function mirrorscreen(run) {
  for (var r = 0; r < shownRows; ++r) {
    var text = words(rowtext(r));
    var heading = false;
    if (run.at.viewing) {
      var j = menu.starts.indexOf(run.at.toprow + r);
      if (j >= 0 && menu.titles[j]) {
        text = menu.titles[j] + (text ? ". " + text : "");
        heading = true;
      }
    } else if (r === menu.first + run.at.selection && text) {
      text = "highlighted: " + text;
    }
    var div = mirror.children[r];
    if (div.textContent !== text) div.textContent = text;
    if (heading) {
      div.setAttribute("role", "heading");
      div.setAttribute("aria-level", "2");
    } else if (div.hasAttribute("role")) {
      div.removeAttribute("role");
      div.removeAttribute("aria-level");
    }
  }
}

// What a key changed, said briefly: the entry the highlight is on, or the section and the
// first line of a page, never the whole screen again.
function sayplace(run, before) {
  var at = run.at;
  if (!at.viewing) {
    if (!before || before.viewing || before.selection !== at.selection) {
      announce((before && before.viewing ? "Contents. " : "") + (menu.titles[at.selection] || "") +
               ", entry " + (at.selection + 1) + " of " + menu.entries);
    }
    return;
  }
  if (before && before.viewing && before.toprow === at.toprow) return;
  var opening = menu.starts.indexOf(at.toprow) >= 0;
  var first = opening ? firstsentence() : "";
  for (var r = 0; r < shownRows && !first; ++r) first = words(rowtext(r));
  announce((at.section >= 0 ? menu.titles[at.section] : "") + ": " + first);
}

// A section's first sentence on its opening page: the text after its banner (the rows of block
// letters and lines, the tag line under them), up to the first full stop, rows joined.
function firstsentence() {
  var text = "";
  for (var r = 0; r < shownRows; ++r) {
    var row = rowtext(r);
    if (!text && (/[\u2500-\u259f]/.test(row) || !row.trim())) continue;
    var w = words(row);
    if (!w) break;  // the paragraph's end
    text += (text ? " " : "") + w;
    var end = text.search(/[.!?:](\s|$)/);
    if (end >= 0) return text.slice(0, end + 1);
  }
  return text.length > 200 ? text.slice(0, 200) : text;
}
