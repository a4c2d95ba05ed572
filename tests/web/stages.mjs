// The demo's stages as the host build's shaperender lists them (shaperender --list), so that the
// scripts here count and name them from the one table the programs are built from.
import { spawnSync } from "node:child_process";

// The routine names of the stages, in order. Throws when shaperender cannot be run.
export function demostages(shaperender) {
  const run = spawnSync(shaperender, ["--list"], { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`${shaperender} --list failed: ${run.stderr || run.error}`);
  return run.stdout.split("\n").map((line) => line.split(" ")).filter((w) => w.length > 2)
    .map((w) => w[0]);
}
