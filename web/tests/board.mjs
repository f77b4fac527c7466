// The match as a player sees it on the phone's screen. The game's hook gives the
// centres of the 32 playable squares; the rest is read from the pixels: which
// squares glow (at the start of the player's turn the pieces that may move glow,
// and once one is picked its targets glow too), and what stands on each square.
// A turn is played by tapping a glowing piece and then a square that began to
// glow, as a player does, so the test needs no rules of its own.

import { sleep } from "./phone.mjs";

// A glow is a warm yellow wash with a bright border; the wood of the dark
// squares and the pieces' rims are never both this red and this much yellower
// than blue. Sampled along the diagonals near the corners, outside the piece.
const kGlowRed = 200;
const kGlowYellowness = 45;
const kGlowSamplesNeeded = 3;
const kCornerFrom = 0.34;
const kCornerTo = 0.47;
// What stands on a square: the wood of a dark square is a saturated brown,
// the pieces are nearly grey, light or dark.
const kWoodSaturation = 50;
const kLightPiece = 140;

const kSettleMs = 250;

export async function boardGeometry(phone) {
    const centres = await phone.evaluate(
        `Array.from({length: 32}, (_, i) => window.checkersDebug.squareCentre(i + 1))`);
    if (centres.some((c) => !c)) return null;
    // Squares 1 and 2 share the top row, two columns apart.
    return { centres, size: Math.abs(centres[1].x - centres[0].x) / 2 };
}

function yellowness(c) {
    return Math.min(c.r, c.g) - c.b;
}

function glows(picture, centre, size) {
    let count = 0;
    for (const [sx, sy] of [[1, 1], [1, -1], [-1, 1], [-1, -1]]) {
        for (let f = kCornerFrom; f <= kCornerTo; f += 0.01) {
            const c = picture.colourAt({ x: centre.x + sx * f * size, y: centre.y + sy * f * size }, 0);
            if (c.r > kGlowRed && yellowness(c) > kGlowYellowness) ++count;
        }
    }
    return count >= kGlowSamplesNeeded;
}

// The squares (1..32) that glow in a picture of the screen.
export function glowingSquares(picture, board) {
    const lit = [];
    board.centres.forEach((centre, i) => {
        if (glows(picture, centre, board.size)) lit.push(i + 1);
    });
    return lit;
}

function luminance(c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

function standing(c) {
    if (c.r - c.b >= kWoodSaturation) return ".";
    return luminance(c) >= kLightPiece ? "w" : "b";
}

function mostCommon(letters) {
    const counts = new Map();
    for (const l of letters) counts.set(l, (counts.get(l) ?? 0) + 1);
    return [...counts].sort((x, y) => y[1] - x[1])[0][0];
}

// "w" for a light piece, "b" for a dark one, "." for an empty square; one letter per square 1..32. Read on the piece's body halfway out on
// four sides, around the crown a king carries at its centre.
export function occupancy(picture, board) {
    const sides = [[-0.3, 0], [0.3, 0], [0, -0.3], [0, 0.3]];
    return board.centres
        .map((centre) =>
            mostCommon(sides.map(([fx, fy]) =>
                standing(picture.colourAt({ x: centre.x + fx * board.size, y: centre.y + fy * board.size }, 1)))))
        .join("");
}

async function glowingNow(phone, board) {
    return glowingSquares(await phone.picture(), board);
}

const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

// The match ended: its result panel is up (and covers the board).
export class MatchOver extends Error {}

// Panels that stop the turn: the result ends the match; the computer's offer of
// a draw is refused, so the match goes on.
async function answerPanels(phone) {
    if (await phone.debug('centreOf("Result")')) throw new MatchOver("the match is over");
    const refuse = await phone.debug('centreOf("RejectTieButton")');
    if (refuse) await phone.tap(refuse);
    return Boolean(refuse);
}

// Waits for the player's turn: the same squares glow in two pictures in a row.
// Throws MatchOver if the match ends instead.
export async function untilPlayersTurn(phone, board, timeoutMs = 60000) {
    let last = [];
    return phone.until(
        async () => {
            if (await answerPanels(phone)) return null;
            const lit = await glowingNow(phone, board);
            const steady = lit.length > 0 && same(lit, last);
            last = lit;
            if (!steady) await sleep(kSettleMs);
            return steady ? lit : null;
        },
        { what: "the player's turn (glowing pieces)", timeoutMs });
}

// Plays one move of the player's turn by touch and returns it as {from, to}
// square numbers. In the middle of a jump that may go on more than one way, the
// piece and its next landing squares glow; tapping a landing square goes on.
export async function playMove(phone, board) {
    const before = await untilPlayersTurn(phone, board);
    for (const square of before) {
        await phone.tap(board.centres[square - 1]);
        await sleep(kSettleMs);
        const after = await glowingNow(phone, board);
        const targets = after.filter((s) => !before.includes(s));
        if (targets.length > 0) {
            await phone.tap(board.centres[targets[0] - 1]);
            await untilGlowChanges(phone, board, after);
            return { from: square, to: targets[0] };
        }
        if (!before.every((s) => after.includes(s))) return { from: null, to: square };
    }
    throw new Error(`no glowing square of ${before.join(",")} led to a move`);
}

async function untilGlowChanges(phone, board, lit) {
    await phone.until(async () => !same(await glowingNow(phone, board), lit), {
        what: "the glow to change after a move",
        timeoutMs: 10000,
    });
}

// Plays `count` moves of the player's, each followed by the computer's reply
// (the next turn's glow); returns the moves.
export async function playMoves(phone, board, count) {
    const moves = [];
    for (let i = 0; i < count; ++i) moves.push(await playMove(phone, board));
    await untilPlayersTurn(phone, board);
    return moves;
}
