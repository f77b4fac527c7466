// A WebSocket client for a browser's automation port on this machine: text
// messages only, no extensions. Node gains a global WebSocket only from 22 on
// (or behind a flag), and Firefox speaks WebDriver BiDi over nothing else; a
// client this small needs no package.

import { connect } from "node:net";
import { createHash, randomBytes } from "node:crypto";

const kGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
const kText = 0x1;
const kClose = 0x8;
const kPing = 0x9;
const kPong = 0xa;

// One frame from the client: always final and masked, as a client must send.
function frame(opcode, payload) {
    const mask = randomBytes(4);
    const length = payload.length;
    const head = length < 126 ? Buffer.from([0x80 | opcode, 0x80 | length])
        : length < 0x10000 ? Buffer.from([0x80 | opcode, 0x80 | 126, length >> 8, length & 0xff])
        : Buffer.concat([Buffer.from([0x80 | opcode, 0x80 | 127]), bigEndian64(length)]);
    const masked = Buffer.alloc(length);
    for (let i = 0; i < length; ++i) masked[i] = payload[i] ^ mask[i & 3];
    return Buffer.concat([head, mask, masked]);
}

function bigEndian64(value) {
    const bytes = Buffer.alloc(8);
    bytes.writeBigUInt64BE(BigInt(value));
    return bytes;
}

// The first whole frame in `bytes` as {fin, opcode, payload, size}, or null
// while it has not all arrived. The server's frames are never masked.
function parseFrame(bytes) {
    if (bytes.length < 2) return null;
    let length = bytes[1] & 0x7f;
    let at = 2;
    if (length === 126) {
        if (bytes.length < 4) return null;
        length = bytes.readUInt16BE(2);
        at = 4;
    } else if (length === 127) {
        if (bytes.length < 10) return null;
        length = Number(bytes.readBigUInt64BE(2));
        at = 10;
    }
    if (bytes.length < at + length) return null;
    return { fin: (bytes[0] & 0x80) !== 0, opcode: bytes[0] & 0x0f, payload: bytes.subarray(at, at + length), size: at + length };
}

export class WebSocketClient {
    #socket;
    #buffered = Buffer.alloc(0);
    #pieces = [];
    #onMessage;
    #onClose;

    // Opens ws://host:port/path; `onMessage(text)` gets each message, `onClose()` the end.
    static open(url, { onMessage, onClose = () => {} }) {
        const { hostname, port, pathname } = new URL(url);
        const key = randomBytes(16).toString("base64");
        const expected = createHash("sha1").update(key + kGuid).digest("base64");
        return new Promise((resolve, reject) => {
            const socket = connect({ host: hostname, port: Number(port) });
            let answer = Buffer.alloc(0);
            const onHandshake = (chunk) => {
                answer = Buffer.concat([answer, chunk]);
                const end = answer.indexOf("\r\n\r\n");
                if (end < 0) return;
                socket.off("data", onHandshake);
                socket.off("error", reject);
                const head = answer.subarray(0, end).toString("latin1");
                if (!/^HTTP\/1\.1 101/.test(head) || !head.includes(`Sec-WebSocket-Accept: ${expected}`)) {
                    socket.destroy();
                    reject(new Error(`${url} refused the WebSocket: ${head.split("\r\n")[0]}`));
                    return;
                }
                const client = new WebSocketClient(socket, onMessage, onClose);
                client.#receive(answer.subarray(end + 4));
                resolve(client);
            };
            socket.on("data", onHandshake);
            socket.once("error", reject);
            socket.once("connect", () => {
                socket.write(
                    `GET ${pathname} HTTP/1.1\r\nHost: ${hostname}:${port}\r\nUpgrade: websocket\r\n` +
                    `Connection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
            });
        });
    }

    constructor(socket, onMessage, onClose) {
        this.#socket = socket;
        this.#onMessage = onMessage;
        this.#onClose = onClose;
        socket.on("data", (chunk) => this.#receive(chunk));
        // The browser going away ends the socket; its waiting callers learn it from onClose.
        socket.on("error", () => {});
        socket.once("close", () => this.#onClose());
    }

    send(text) {
        this.#socket.write(frame(kText, Buffer.from(text, "utf8")));
    }

    close() {
        if (!this.#socket.destroyed) this.#socket.end(frame(kClose, Buffer.alloc(0)));
    }

    #receive(chunk) {
        this.#buffered = Buffer.concat([this.#buffered, chunk]);
        let parsed;
        while ((parsed = parseFrame(this.#buffered))) {
            this.#buffered = this.#buffered.subarray(parsed.size);
            this.#handle(parsed);
        }
    }

    #handle({ fin, opcode, payload }) {
        if (opcode === kPing) {
            this.#socket.write(frame(kPong, payload));
            return;
        }
        if (opcode === kClose) {
            this.#socket.end();
            return;
        }
        if (opcode === kPong) return;
        // A text message may come in pieces: the first carries the opcode, the
        // rest continue it (opcode 0) until one is final.
        this.#pieces.push(Buffer.from(payload));
        if (!fin) return;
        const text = Buffer.concat(this.#pieces).toString("utf8");
        this.#pieces = [];
        if (opcode === kText || opcode === 0) this.#onMessage(text);
    }
}
