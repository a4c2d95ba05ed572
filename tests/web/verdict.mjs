// What every web test says and how it waits, in one engine: a failed check is counted and named
// with the engine; a wait asks its probe afresh until it gives something true (a probe that throws,
// as one can while a page is between loads, is asked again), and on its deadline fails with what it
// last gave.
export function verdict(enginename, { wait = 10000 } = {}) {
  let failures = 0;
  return {
    check(ok, what) {
      if (!ok) {
        failures += 1;
        console.log(`FAIL (${enginename}): ${what}`);
      }
      return ok;
    },
    async until(probe, what, ms = wait) {
      const deadline = Date.now() + ms;
      let last;
      for (;;) {
        last = await Promise.resolve().then(probe).catch((e) => "error: " + e.message);
        if (last && !(typeof last === "string" && last.startsWith("error: "))) return last;
        if (Date.now() > deadline) throw new Error("timed out waiting for " + what + " (last seen: " + JSON.stringify(last) + ")");
        await new Promise((r) => setTimeout(r, 20));
      }
    },
    // Says how the test went and ends it: status 1 if any check failed.
    finish(what) {
      console.log(failures ? `${failures} check(s) failed in ${enginename}` : `${what} in ${enginename}: all checks passed`);
      process.exit(failures ? 1 : 0);
    },
  };
}
