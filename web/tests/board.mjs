// The match as a player sees it on the screen. The game's hook gives the
// centres of the 32 playable squares; the rest is read from the pixels: which
// squares glow (at the start of the player's turn the pieces that may move glow,
// and once one is picked its targets glow too), and what stands on each square.
// A turn is played by tapping a glowing piece and then a square that began to
// glow, as a player does, so the test needs no rules of its own.

import assert from "node:assert/strict";

import { sleep } from "./game-page.mjs";

// The pieces that may move glow: a warm yellow wash with a bright border, or a
// hot red one for a piece that must capture; a picked piece's targets glow
// yellow. The marks of the last turn are rings too, the computer's orange and the
// player's pale blue, so a glow is told by its hue: yellower or redder than the
// orange, and bright. Sampled along the diagonals near the corners, outside the piece.
const kGlowRed = 200;
const kGlowSaturation = 60;
const kYellowHueFrom = 38;
const kRedHueTo = 18;
const kGlowSamplesNeeded = 3;
const kCornerFrom = 0.34;
const kCornerTo = 0.47;
// What stands on a square: the wood of a dark square (under a mark too) is
// coloured, the pieces are nearly grey, light or dark.
const kWoodChroma = 35;
const kLightPiece = 140;

const kSettleMs = 250;

export async function boardGeometry(phone) {
    const centres = await phone.evaluate(
        `Array.from({length: 32}, (_, i) => window.checkersDebug.squareCentre(i + 1))`);
    if (centres.some((c) => !c)) return null;
    // Squares 1 and 2 share the top row, two columns apart.
    return { centres, size: Math.abs(centres[1].x - centres[0].x) / 2 };
}

function hue(c) {
    const max = Math.max(c.r, c.g, c.b);
    const span = max - Math.min(c.r, c.g, c.b);
    if (span === 0) return 0;
    if (max === c.r) return (60 * ((c.g - c.b) / span) + 360) % 360;
    if (max === c.g) return 60 * ((c.b - c.r) / span + 2);
    return 60 * ((c.r - c.g) / span + 4);
}

function glowColour(c) {
    if (c.r <= kGlowRed || c.r - c.b <= kGlowSaturation) return false;
    const h = hue(c);
    return h >= kYellowHueFrom || h <= kRedHueTo;
}

function glows(picture, centre, size) {
    let count = 0;
    for (const [sx, sy] of [[1, 1], [1, -1], [-1, 1], [-1, -1]]) {
        for (let f = kCornerFrom; f <= kCornerTo; f += 0.01) {
            const c = picture.colourAt({ x: centre.x + sx * f * size, y: centre.y + sy * f * size }, 0);
            if (glowColour(c)) ++count;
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
    if (Math.max(c.r, c.g, c.b) - Math.min(c.r, c.g, c.b) >= kWoodChroma) return ".";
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

// The board in one picture: which squares glow and what stands on each.
async function look(phone, board) {
    const picture = await phone.picture();
    return { lit: glowingSquares(picture, board), position: occupancy(picture, board) };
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

// Whose turn the match says it is: "your turn" on the player's bar at the
// bottom, "thinking" on the computer's at the top; null where neither shows.
async function shownTurn(phone) {
    const line = await phone.debug('centreOf("TurnText")');
    if (!line) return null;
    return line.y > phone.viewport.height / 2 ? "player" : "computer";
}

// Waits for the player's turn: not the computer's, and the same squares glow in
// two pictures in a row. Throws MatchOver if the match ends instead.
export async function untilPlayersTurn(phone, board, timeoutMs = 60000) {
    let last = [];
    return phone.until(
        async () => {
            if (await answerPanels(phone)) return null;
            if ((await shownTurn(phone)) === "computer") {
                last = [];
                return null;
            }
            const { lit } = await look(phone, board);
            const steady = lit.length > 0 && same(lit, last);
            last = lit;
            if (!steady) await sleep(kSettleMs);
            return steady ? lit : null;
        },
        { what: "the player's turn (glowing pieces)", timeoutMs });
}

async function tapSquare(phone, board, square) {
    await phone.tap(board.centres[square - 1]);
    await sleep(kSettleMs);
    return look(phone, board);
}

// Plays one move of the player's turn by touch and returns it as {from, to}
// square numbers. In the middle of a jump that may go on more than one way, the
// piece and its empty landing squares glow: tapping one goes on ({from: null}).
// Otherwise a piece is tapped and then a square that began to glow: the glowing
// pieces first, then the others, in case a glow was misread.
export async function playMove(phone, board) {
    const lit = await untilPlayersTurn(phone, board);
    const { position } = await look(phone, board);
    for (const square of lit.filter((s) => position[s - 1] === ".")) {
        if (!same((await tapSquare(phone, board, square)).lit, lit)) return { from: null, to: square };
    }
    const occupied = [...position].map((s, i) => (s === "." ? 0 : i + 1)).filter((n) => n > 0);
    const pieces = [...occupied.filter((s) => lit.includes(s)), ...occupied.filter((s) => !lit.includes(s))];
    for (const square of pieces) {
        const after = await tapSquare(phone, board, square);
        const targets = after.lit.filter((s) => !lit.includes(s) && after.position[s - 1] === ".");
        if (targets.length > 0) {
            await phone.tap(board.centres[targets[0] - 1]);
            await untilGlowChanges(phone, board, after.lit);
            return { from: square, to: targets[0] };
        }
    }
    throw new Error(`no piece led to a move; glowing ${lit.join(",")} on ${position}`);
}

async function untilGlowChanges(phone, board, lit) {
    await phone.until(async () => !same((await look(phone, board)).lit, lit), {
        what: "the glow to change after a move",
        timeoutMs: 10000,
    });
}

// The match screen once it is up, and its board's squares.
export async function startedBoard(phone) {
    await phone.untilScene("GameScene");
    return phone.until(() => boardGeometry(phone), { what: "the board's squares" });
}

export async function position(phone, board) {
    return occupancy(await phone.picture(), board);
}

const squaresOf = (position, letter) => new Set([...position].map((s, i) => (s === letter ? i + 1 : 0)).filter((n) => n > 0));

// One turn of the player's and the computer's reply, checked on the screen: the
// player's piece left its square for an empty one, and a piece of the computer's
// arrived on a square it did not hold. A jump that goes on more than one way is
// tapped hop by hop. The player may play either colour; the glowing pieces are
// theirs. Returns the position after the reply.
export async function playCheckedMove(phone, board) {
    const lit = await untilPlayersTurn(phone, board);
    const before = await position(phone, board);
    const mine = before[lit[0] - 1];
    assert.notEqual(mine, ".", `a glowing square ${lit[0]} holds no piece: ${before}`);
    const theirs = mine === "w" ? "b" : "w";
    const move = await playMove(phone, board);
    if (move.from !== null) {
        assert.equal(before[move.from - 1], mine, `square ${move.from} held no piece of the player's: ${before}`);
        assert.equal(before[move.to - 1], ".", `square ${move.to} was not empty: ${before}`);
    }
    const held = squaresOf(before, theirs);
    for (let hop = 0; hop < 12; ++hop) {
        await untilPlayersTurn(phone, board);
        const after = await position(phone, board);
        if ([...squaresOf(after, theirs)].some((square) => !held.has(square))) return after;
        await playMove(phone, board);
    }
    assert.fail(`the computer did not reply: ${before} then ${await position(phone, board)}`);
}

// From the main menu back into the unfinished match, checked to stand as it was
// left (`saved`, a position), at the player's turn. Returns the board.
export async function continueMatch(phone, saved) {
    await phone.untilScene("MainMenu");
    await phone.tapOn("PlayButton");
    await phone.tapOn("ContinueButton");
    const board = await startedBoard(phone);
    await untilPlayersTurn(phone, board);
    assert.equal(await position(phone, board), saved, "the resumed match is not the one left");
    return board;
}
