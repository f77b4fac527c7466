// Prints the page's own texts from the game's tables of texts as one JSON
// object, a member per language ("en": {"page.title": ...}): the keys page.*
// and the loading screen's. Called by assemble_site.cmake with the tables' folder.
import { readTables } from "./text_tables.mjs";

const wanted = (key) => key.startsWith("page.") || key === "loader.title" || key === "loader.status";

const texts = {};
for (const [code, table] of Object.entries(readTables(process.argv[2])))
    texts[code] = Object.fromEntries(Object.entries(table).filter(([key]) => wanted(key)));
// Written into a script element: no "</script>" may end it early.
process.stdout.write(JSON.stringify(texts).replace(/</g, "\\u003c"));
