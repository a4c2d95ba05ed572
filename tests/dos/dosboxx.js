// Runs a DOS batch file in a second emulator, the DOSBox-X of the npm package `emulators`, headless
// in Node, and types keys into it.
//
//   node dosboxx.js EMULATORS_DIST WORKDIR BATCH [STEP...]
//
// WORKDIR's files become drive C: and the floppy image, if FLOPPY is set, drive A:. When the run is
// over, every file on C: is copied back into WORKDIR. Each STEP is one of
//   program=NAME   wait until the emulator runs NAME (NAME.EXE, NAME.COM)
//   frames=N       wait until the emulator has sent N more frames (its own time, not ours; frames
//                  come only while the picture changes)
//   mode=WxH       wait until the screen is W x H pixels (this emulator shows mode 13h as 640x400,
//                  text as 720x400)
//   colour=R,G,B   wait until the last frame has a pixel of this colour
//   nocolour=R,G,B wait until the last frame has no pixel of this colour
//   key=K[+K...]   press the keys together and let go in reverse order: ctrl, pause, scrolllock,
//                  space, esc, enter, down, pgdn, or a single letter
//   said=TEXT      wait until DOS has written TEXT to the console (an ECHO at the batch's end:
//                  the emulator is left alone while it runs, as its file calls from outside now and
//                  then make it fail)
//   file=NAME      wait until NAME on C: holds something
//   save=NAME      write the last frame's RGB bytes to WORKDIR/NAME
//   console=NAME   write what DOS has written to the console so far to WORKDIR/NAME
//   match=NAME:N   wait until the last frame's top N pixel rows are those saved in WORKDIR/NAME
// The run ends after the last step; a batch that is not waited for with file= may be cut short.
// Settings: DOSBOX_BOOT (set: start from the floppy, no batch file), DOSBOX_CYCLES (fixed 20000 unless set), DOSBOX_MACHINE (svga_s3), DOSBOX_FPU (true or
// false), DOSBOX_TIMEOUT (seconds for each wait, 120). Exits 0 when every step was reached, 1 with
// what it last saw when a wait runs out, 3 when the emulator itself failed.
"use strict";
const fs = require("fs");
const path = require("path");

const [dist, work, batch, ...steps] = process.argv.slice(2);
if (!dist || !work || !batch) {
    console.error("usage: dosboxx.js EMULATORS_DIST WORKDIR BATCH [STEP...]");
    process.exit(2);
}
const timeout = Number(process.env.DOSBOX_TIMEOUT || 120) * 1000;

// GLFW key codes, which the package takes.
const keycodes = {
    ctrl: 341, pause: 284, scrolllock: 281, space: 32, esc: 256, enter: 257, down: 264,
    up: 265, pgdn: 267, pgup: 266,
};
function keycode(name) {
    if (name in keycodes) return keycodes[name];
    if (/^[a-z0-9]$/.test(name)) return name.toUpperCase().charCodeAt(0);
    throw new Error(`unknown key ${name}`);
}

function conf() {
    const lines = [
        "[dosbox]", `machine=${process.env.DOSBOX_MACHINE || "svga_s3"}`, "memsize=4",
        "[cpu]", "core=normal", "cputype=386", `cycles=${process.env.DOSBOX_CYCLES || "fixed 20000"}`,
        `fpu=${process.env.DOSBOX_FPU || "true"}`,
        "[mixer]", "nosound=true", "[speaker]", "pcspeaker=false",
        "[autoexec]", "mount c .",
    ];
    if (process.env.FLOPPY) lines.push("imgmount a FLOPPY.IMG -t floppy");
    // DOSBOX_BOOT: start the PC from the floppy instead of running the batch file.
    lines.push(...(process.env.DOSBOX_BOOT ? ["boot a:"] : ["c:", batch]));
    return lines.join("\n") + "\n";
}

// Each file's bytes in an array of their own: small Buffers share one pool, and the emulator
// would read the bytes around them.
function contents(file) {
    return new Uint8Array(fs.readFileSync(file));
}

async function main() {
    require(path.join(dist, "emulators.js"));
    const emulators = global.emulators;
    emulators.pathPrefix = dist + "/";
    const files = [{ dosboxConf: conf(), jsdosConf: { version: "8" } }];
    for (const name of fs.readdirSync(work)) {
        const full = path.join(work, name);
        if (fs.statSync(full).isFile()) files.push({ path: name, contents: contents(full) });
    }
    if (process.env.FLOPPY) files.push({ path: "FLOPPY.IMG", contents: contents(process.env.FLOPPY) });

    const ci = await emulators.dosboxXNode(files);
    // What DOS writes to the console, programs and batch files alike, for the said= step.
    let said = "";
    ci.events().onStdout((m) => {
        said += m + "\n";
        if (process.env.DOSBOX_DEBUG) process.stderr.write(`[dos] ${m}\n`);
    });
    // Frames come when the picture changes; the last one is kept for the colour= step.
    let frames = 0;
    let picture = null;
    ci.events().onFrame((rgb, rgba) => {
        ++frames;
        picture = rgb ? { bytes: rgb, step: 3 } : rgba ? { bytes: rgba, step: 4 } : picture;
    });
    // The screen's size as the emulator last announced it (none before its first frame).
    let size = "none";
    ci.events().onFrameSize((w, h) => { size = `${w}x${h}`; });
    let seen = "";
    const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

    // Polls test() afresh until it holds; on timeout reports what it last saw.
    async function until(what, test) {
        const end = Date.now() + timeout;
        for (;;) {
            if (await test()) return;
            if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last saw ${seen}`);
            await sleep(20);
        }
    }
    // The files on C: that hold something (a file just created is empty until written).
    async function names(all = false) {
        const tree = await ci.fsTree();
        return (tree.nodes || []).filter((n) => n.nodes === null && (all || n.size > 0))
            .map((n) => n.name);
    }

    try {
        for (const step of steps) {
            const [kind, arg] = step.split("=");
            if (kind === "program") {
                await until(step, async () => {
                    const running = String(await ci.getRunningProgram());
                    seen = `program ${running}`;
                    return running.toUpperCase().includes(arg.toUpperCase());
                });
            } else if (kind === "frames") {
                const target = frames + Number(arg);
                await until(step, () => {
                    seen = `${frames} frames`;
                    return frames >= target;
                });
            } else if (kind === "mode") {
                await until(step, () => {
                    seen = `screen ${size}`;
                    return size === arg;
                });
            } else if (kind === "colour" || kind === "nocolour") {
                const [r, g, b] = arg.split(",").map(Number);
                const want = kind === "colour";
                await until(step, () => {
                    seen = `${frames} frames, ${want ? "none" : "the last"} with ${arg}`;
                    if (!picture) return false;
                    const { bytes, step: n } = picture;
                    for (let i = 0; i + 2 < bytes.length; i += n)
                        if (bytes[i] === r && bytes[i + 1] === g && bytes[i + 2] === b) return want;
                    return !want;
                });
            } else if (kind === "save") {
                await until(step, () => {
                    seen = "no frame yet";
                    return picture !== null;
                });
                fs.writeFileSync(path.join(work, arg), picture.bytes);
            } else if (kind === "console") {
                fs.writeFileSync(path.join(work, arg), said);
            } else if (kind === "match") {
                // The top LINES pixel rows as in a frame saved before (the same screen size).
                const [name, lines] = arg.split(":");
                const want = fs.readFileSync(path.join(work, name));
                await until(step, () => {
                    seen = `${frames} frames, screen ${size}, none matching ${name}`;
                    const bytes = Number(lines) * Number(size.split("x")[0]) * 3;
                    if (!(bytes > 0) || !picture || picture.step !== 3) return false;
                    if (picture.bytes.length !== want.length) return false;
                    return Buffer.compare(Buffer.from(picture.bytes.subarray(0, bytes)),
                                          want.subarray(0, bytes)) === 0;
                });
            } else if (kind === "key") {
                const codes = arg.split("+").map(keycode);
                for (const c of codes) ci.sendKeyEvent(c, true);
                await sleep(10);
                for (const c of codes.reverse()) ci.sendKeyEvent(c, false);
            } else if (kind === "said") {
                await until(step, () => {
                    seen = `console ...${said.slice(-200)}`;
                    return said.includes(arg);
                });
            } else if (kind === "file") {
                await until(step, async () => {
                    const list = await names();
                    seen = `files ${list.join(" ")}; program ${await ci.getRunningProgram()}`;
                    return list.some((n) => n.toUpperCase() === arg.toUpperCase());
                });
            } else {
                throw new Error(`bad step ${step}`);
            }
        }
        for (const name of await names(true)) {
            if (name === "FLOPPY.IMG") continue;
            fs.writeFileSync(path.join(work, name), await ci.fsReadFile(name));
        }
    } catch (e) {
        // Said before the emulator is stopped, which can fail in its own way.
        console.error(`dosboxx.js: ${e.message}`);
        process.exit(1);
    }
    await ci.exit();
}

// An error inside the emulator (its WebAssembly traps) would otherwise print its whole minified
// source. It ends the run with status 3, which the tests take as a reason to start again.
process.on("uncaughtException", (e) => {
    console.error(`dosboxx.js: the emulator failed inside: ${e && e.message}`);
    process.exit(3);
});

main().then(
    () => process.exit(0),
    (e) => {
        console.error(`dosboxx.js: ${e.message}`);
        process.exit(1);
    });
