// Writes the characters the tables of texts write in, but for those in the
// ranges given (U+0400-052F,U+0370-03FF), into one file for pyftsubset's
// --text-file: the browser's cut of the game's font keeps every character of
// the tables that the site's own fonts leave to it (content/CMakeLists.txt).
import { writeFileSync } from "node:fs";

import { charactersOf, inRanges, readTable } from "./text_tables.mjs";

const [output, leftOut, ...tables] = process.argv.slice(2);
const leaves = inRanges(leftOut);
const kept = new Set();
for (const table of tables) for (const c of charactersOf(readTable(table))) if (!leaves(c)) kept.add(c);
writeFileSync(output, [...kept].sort().join(""));
