// The demo's routines timed in the page, in both builds of its module (../shapeshow-simd.js and
// ../shapeshow.js), interleaved: each repetition times every stage's routine in one build, then in
// the other. A routine draws the shapes bench/demo_bench draws natively (the stage's first 4096
// argument sets from the demo's seed), through the module's timeshapes (platform/web/
// shape_timing.cpp), enough rounds of them for about `ms` milliseconds a timing. The pictures the
// two builds draw are compared byte for byte as well.
//
//   bench/bench.html[?wasm=simd|plain][&reps=7][&ms=100][&stages=fillrect,fillcircle]
//
// The result is shown as a table and left in window.benchResult for a driver
// (bench/web/page_bench.mjs): { builds, stages: [{ name, simd: ns, plain: ns, same }], reps }.
// A build the engine cannot compile (no WebAssembly SIMD) is reported as missing.
(function () {
  "use strict";
  var query = location.search;
  var param = function (name, fallback) {
    var m = new RegExp("[?&]" + name + "=([^&]*)").exec(query);
    return m ? decodeURIComponent(m[1]) : fallback;
  };
  var only = param("wasm", "");
  var reps = Number(param("reps", 7));
  var ms = Number(param("ms", 100));
  var wanted = param("stages", "");
  var Shapes = 4096;
  var files = { simd: "../shapeshow-simd.js", plain: "../shapeshow.js" };
  var names = only ? [only] : ["simd", "plain"];
  var what = document.getElementById("what");

  function script(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement("script");
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error("cannot load " + src)); };
      document.body.appendChild(s);
    });
  }

  // Both files name their factory ShapeShow: each is taken as soon as its script has run.
  function loadbuild(name) {
    return script(files[name]).then(function () {
      var factory = window.ShapeShow;
      window.ShapeShow = undefined;
      return factory({ noInitialRun: true, print: function () {}, printErr: function () {} });
    }).then(function (module) { return module; }, function () { return null; });
  }

  function median(v) {
    var s = v.slice().sort(function (a, b) { return a - b; });
    return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
  }

  function digest(module) {
    var at = module._shapewindow();
    var bytes = module.HEAPU8.subarray(at, at + 64000);
    var h = 2166136261;
    for (var i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 16777619) >>> 0;
    return h;
  }

  // Rounds of 4096 shapes for about ms milliseconds, found by doubling (which warms the code up).
  function calibrate(module, s) {
    var rounds = 1;
    for (;;) {
      var t = module._timeshapes(s, rounds);
      if (t >= ms / 4 || rounds >= 1 << 20) return Math.max(1, Math.round(rounds * ms / Math.max(t, 0.001)));
      rounds *= 2;
    }
  }

  function run(modules) {
    var builds = names.filter(function (n) { return modules[n]; });
    var stages = [];
    for (var s = 0; s < DemoStages.length; ++s) {
      if (!wanted || wanted.split(",").indexOf(DemoStages[s]) >= 0) stages.push({ index: s, name: DemoStages[s] });
    }
    var times = {};
    stages.forEach(function (st) {
      st.rounds = {};
      st.pictures = {};
      times[st.name] = {};
      builds.forEach(function (b) {
        var m = modules[b];
        m._clearwindow();
        m._timeshapes(st.index, 1);
        st.pictures[b] = digest(m);
        st.rounds[b] = calibrate(m, st.index);
        times[st.name][b] = [];
      });
    });
    for (var r = 0; r < reps; ++r) {
      stages.forEach(function (st) {
        builds.forEach(function (b) {
          var t = modules[b]._timeshapes(st.index, st.rounds[b]);
          times[st.name][b].push(t * 1e6 / (st.rounds[b] * Shapes));
        });
      });
    }
    var result = { builds: builds, missing: names.filter(function (n) { return !modules[n]; }), reps: reps,
                   stages: [] };
    var table = document.getElementById("table");
    var head = table.insertRow();
    ["routine"].concat(builds.map(function (b) { return b + " ns/shape"; }),
                       builds.map(function (b) { return b + " spread"; }), ["same picture"]).forEach(function (t) {
      var th = document.createElement("th");
      th.textContent = t;
      head.appendChild(th);
    });
    stages.forEach(function (st) {
      var row = { name: st.name, same: true, spread: {} };
      var tr = table.insertRow();
      tr.insertCell().textContent = st.name;
      builds.forEach(function (b) {
        var v = times[st.name][b];
        row[b] = median(v);
        row.spread[b] = [Math.min.apply(null, v), Math.max.apply(null, v)];
        tr.insertCell().textContent = row[b].toFixed(1);
        if (st.pictures[b] !== st.pictures[builds[0]]) row.same = false;
      });
      builds.forEach(function (b) {
        tr.insertCell().textContent = row.spread[b][0].toFixed(1) + "-" + row.spread[b][1].toFixed(1);
      });
      tr.insertCell().textContent = row.same ? "yes" : "NO";
      result.stages.push(row);
    });
    what.textContent = "Medians of " + reps + " timings, builds interleaved: " + builds.join(", ") +
        (result.missing.length ? " (not in this engine: " + result.missing.join(", ") + ")" : "") + ".";
    window.benchResult = result;
  }

  var modules = {};
  names.reduce(function (p, n) {
    return p.then(function () { return loadbuild(n); }).then(function (m) { modules[n] = m; });
  }, Promise.resolve()).then(function () {
    what.textContent = "Timing...";
    setTimeout(function () { run(modules); }, 0);
  }).catch(function (e) {
    what.textContent = "The benchmark failed: " + e.message;
    window.benchResult = { error: e.message };
  });
})();
