// The page around the game: it shows the loading screen until the game draws
// its own, sizes the canvas, keeps the browser's own gestures off it, starts
// the sound on the first touch, tells the game when the page is hidden and
// shown, carries the phone keyboard's text box, shows the page's two notices,
// turns the phone's back gesture into the back key, keeps the browser's offer
// to install the game and installs the service worker. The game itself is
// checkers.js; its side of all this is in platform/web/ and app/web/.
"use strict";
(() => {
    const canvas = document.getElementById("canvas");
    const field = document.getElementById("keyboard-field");
    const notice = document.getElementById("notice");
    const closed = document.getElementById("closed");

    // The game's debug log is plain information; the console's error level is
    // left to real errors.
    const log = (text) => console.log(text);
    const Module = {
        canvas,
        print: log,
        printErr: log,
        onAbort: (what) => console.error("checkers: stopped: " + what),
    };
    window.Module = Module;
    // The game sleeps while nothing moves; what the page hands it wakes it for
    // the screen to answer, a new size of the canvas among it. Its own input and
    // timers wake it themselves.
    const wake = () => game("_checkers_wake");
    // The module's exports exist as names before it has arrived and started;
    // they may be called only once it runs.
    const game = (name, ...args) => (Module.calledRun && Module[name] ? Module[name](...args) : undefined);

    // --- Language -----------------------------------------------------------------
    // The page speaks the game's language, in the texts of the game's own tables
    // (the build writes the page's few into PAGE_TEXTS). Before the game runs it
    // picks as the game will: the address's ?lang= for this load, the player's
    // choice as the game last told it, the browser's preferred languages,
    // English; then it follows what the game tells.
    const PAGE_TEXTS = @PAGE_TEXTS@;
    const choiceKey = "checkers.language";
    const storedChoice = () => {
        try { return localStorage.getItem(choiceKey) || ""; } catch { return ""; }
    };
    // The first tag one of our languages serves: the same language of another
    // region reads ours (de-AT reads de, pt-PT reads pt-BR), traditional
    // Chinese is not simplified. The game's own rule, texts::firstMatch.
    const firstMatch = (tags) => {
        for (const tag of tags) {
            const parts = String(tag || "").split(/[.@]/)[0].toLowerCase().split(/[-_]/).filter(Boolean);
            if (parts.length === 0) continue;
            const asked = parts[0] === "in" ? "id" : parts[0];
            if (asked === "zh" && parts.slice(1).some((p) => ["hant", "tw", "hk", "mo"].includes(p))) continue;
            const code = Object.keys(PAGE_TEXTS).find((c) => c.toLowerCase().split("-")[0] === asked);
            if (code) return code;
        }
        return "en";
    };
    let pageTexts = PAGE_TEXTS.en;
    const text = (key) => pageTexts[key] ?? PAGE_TEXTS.en[key];
    let loadFailedShown = false;
    const speak = (code) => {
        pageTexts = PAGE_TEXTS[code] || PAGE_TEXTS.en;
        document.documentElement.lang = PAGE_TEXTS[code] ? code : "en";
        document.title = text("page.title");
        document.querySelector('meta[name="description"]')?.setAttribute("content", text("page.description"));
        document.querySelector('meta[name="apple-mobile-web-app-title"]')?.setAttribute("content", text("page.title"));
        canvas.setAttribute("aria-label", text("page.title"));
        field.setAttribute("aria-label", text("page.name_field"));
        const loading = document.getElementById("loader");
        if (loading) {
            loading.setAttribute("aria-label", text("page.loading"));
            loading.querySelector(".title").textContent = text("loader.title");
            loading.querySelector(".status").textContent = text(loadFailedShown ? "page.load_failed" : "loader.status");
        }
        const [gone, again] = closed.querySelectorAll("p");
        gone.textContent = text("page.closed");
        again.textContent = text("page.tap_to_play");
    };
    const firstLanguage = firstMatch([new URLSearchParams(location.search).get("lang"), storedChoice(), ...(navigator.languages || [navigator.language])]);
    speak(firstLanguage);
    // The site's fonts, fetched by the game when a text first needs one
    // (js_fetch_font). One fetched before the service worker runs the page, on
    // the first visit, goes into the worker's cache of fonts all the same, so
    // the next load draws with it offline too.
    const fontCache = "checkers-fonts-@FONTS_VERSION@";
    Module.fetchFont = (url) => {
        const fetching = fetch(url);
        if (typeof caches === "undefined" || (navigator.serviceWorker && navigator.serviceWorker.controller)) return fetching;
        return fetching.then((response) => {
            if (response.ok) {
                const kept = response.clone();
                caches.open(fontCache).then((cache) => cache.put(url, kept)).catch(() => {});
            }
            return response;
        });
    };
    // A language whose table of texts writes in letters the module's own font
    // lacks (Cyrillic, Polish or Turkish letters, Han and kana, hangul) needs
    // the site's fonts that have them for the game's very first screen: fetched
    // beside the module rather than after it has come and found its texts drawn
    // as boxes. The build reads which from the tables; the game takes these
    // fetches instead of making its own.
    const LANGUAGE_FONTS = @LANGUAGE_FONTS@;
    Module.earlyFonts = {};
    for (const url of LANGUAGE_FONTS[firstLanguage] || []) Module.earlyFonts[url] = Module.fetchFont(url);
    Module.tellLanguage = (inForce, chosen) => {
        speak(inForce);
        try {
            if (chosen) localStorage.setItem(choiceKey, chosen);
            else localStorage.removeItem(choiceKey);
        } catch {
            // A page without storage keeps the choice in the game's own saves alone.
        }
    };

    // --- Loading ------------------------------------------------------------------
    // The page shows the game's loading screen itself (index.html, page.css)
    // from its first paint, with the module's download as a bar, and takes it
    // away once the game has drawn its own, the same screen, beneath it. The
    // module is fetched and compiled as it arrives from the start, not once
    // checkers.js has come and asked for it.
    const loader = document.getElementById("loader");
    const bar = loader.querySelector(".bar");
    const moduleBytes = Number(loader.dataset.moduleBytes) || 0;
    const showProgress = (received) => {
        const share = moduleBytes > 0 ? Math.min(received / moduleBytes, 1) : 0;
        bar.firstElementChild.style.transform = `scaleX(${share})`;
        loader.setAttribute("aria-valuenow", String(Math.round(share * 100)));
        if (share >= 1) bar.classList.add("done");
    };
    // The response's body as it arrives, counted; the same bytes go on to the compiler.
    const counted = (response) => {
        if (!response.body || typeof ReadableStream !== "function") return response;
        const reader = response.body.getReader();
        let received = 0;
        const body = new ReadableStream({
            async pull(controller) {
                const { done, value } = await reader.read();
                if (done) {
                    showProgress(moduleBytes);
                    controller.close();
                    return;
                }
                received += value.byteLength;
                showProgress(received);
                controller.enqueue(value);
            },
            cancel: (reason) => reader.cancel(reason),
        });
        return new Response(body, { status: response.status, statusText: response.statusText, headers: response.headers });
    };
    const compileWhole = (response) => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    // From the service worker's cache the module is there at once: it goes to
    // the compiler as it is, which lets the browser keep the compiled code.
    const fromCache = Boolean(navigator.serviceWorker && navigator.serviceWorker.controller);
    const compiled = fetch("checkers.wasm", { credentials: "same-origin" }).then((response) => {
        if (!response.ok) throw new Error(`checkers.wasm: ${response.status} ${response.statusText}`);
        const arriving = fromCache ? response : counted(response);
        if (!WebAssembly.compileStreaming) return compileWhole(arriving);
        // A host that sends the module under another type refuses streaming;
        // the whole file, fetched again, compiles all the same.
        return WebAssembly.compileStreaming(arriving).catch(() => fetch("checkers.wasm").then(compileWhole));
    });
    const loadFailed = (error) => {
        console.error("checkers: the game could not load: " + error);
        loadFailedShown = true;
        loader.querySelector(".status").textContent = text("page.load_failed");
        bar.classList.add("done");
    };
    Module.instantiateWasm = (imports, receive) => {
        compiled
            .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
            .catch(loadFailed);
        return {};
    };
    const firstFrameDrawn = () => Module.calledRun && Module._checkers_debug_first_frame_ms() >= 0;
    const handOver = () => {
        if (!firstFrameDrawn()) {
            requestAnimationFrame(handOver);
            return;
        }
        loader.classList.add("gone");
        loader.addEventListener("transitionend", () => loader.remove(), { once: true });
        setTimeout(() => loader.remove(), 1000);
    };
    requestAnimationFrame(handOver);

    // --- The browser's own gestures -----------------------------------------
    const block = (e) => {
        if (e.target !== field) e.preventDefault();
    };
    for (const type of ["touchstart", "touchmove", "gesturestart", "gesturechange", "dblclick", "contextmenu", "selectstart", "dragstart"])
        document.addEventListener(type, block, { passive: false });
    document.addEventListener("wheel", (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

    // --- Size ------------------------------------------------------------------
    // The canvas follows the visual viewport in CSS (inside the safe area); its
    // pixels are the screen's own under that box, so the browser shows the
    // game's picture as it was drawn, unscaled. Each frame the game sizes its
    // window, and the canvas with it, to canvasScreenPixels()
    // (platform/web/canvas_size.hpp); a change wakes it.
    // The browser counts those pixels itself in ResizeObserver's device-pixel
    // box where it has one; elsewhere (WebKit) the box's edges are rounded to
    // the screen's pixels, as the browser lays them out. A device-pixel box at
    // odds with the pixel ratio is left alone: DevTools' phone emulation
    // reports the desktop's.
    let devicePixelBox = null;  // the last one seen, with the CSS box and ratio it was for
    const sameLength = (a, b) => Math.abs(a - b) < 0.01;
    const roundedToScreen = (box, ratio) => ({
        width: Math.round(box.right * ratio) - Math.round(box.left * ratio),
        height: Math.round(box.bottom * ratio) - Math.round(box.top * ratio),
    });
    Module.canvasScreenPixels = () => {
        const box = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const seen = devicePixelBox;
        if (seen && seen.ratio === ratio && sameLength(seen.cssWidth, box.width) && sameLength(seen.cssHeight, box.height))
            return seen;
        return roundedToScreen(box, ratio);
    };
    const keepDevicePixelBox = (entry) => {
        const exact = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        const css = entry.contentRect;
        const ratio = window.devicePixelRatio || 1;
        const agrees = exact && Math.abs(exact.inlineSize - css.width * ratio) <= 1 && Math.abs(exact.blockSize - css.height * ratio) <= 1;
        devicePixelBox = agrees
            ? { width: exact.inlineSize, height: exact.blockSize, cssWidth: css.width, cssHeight: css.height, ratio }
            : null;
    };
    if (typeof ResizeObserver === "function") {
        const observer = new ResizeObserver((entries) => {
            keepDevicePixelBox(entries[entries.length - 1]);
            wake();
        });
        try {
            observer.observe(canvas, { box: "device-pixel-content-box" });
        } catch {
            observer.observe(canvas);
        }
    }
    // A new pixel ratio (a zoom, another screen) changes no CSS box.
    window.addEventListener("resize", wake);
    window.addEventListener("orientationchange", () => setTimeout(wake, 50));
    if (window.visualViewport) window.visualViewport.addEventListener("resize", wake);

    // --- Sound ------------------------------------------------------------------
    // Browsers start sound only inside a gesture's own handler. The game makes
    // its contexts suspended, and lets each rest, suspended, while nothing plays
    // on it (platform/web/web_audio_mixer.cpp); the effects' context wakes already
    // on a touch's first contact, since the sound it leads to follows soon after.
    const startSound = () => {
        if (Module.soundStart) Module.soundStart();
    };
    for (const type of ["pointerup", "touchend", "keydown", "mousedown"]) window.addEventListener(type, startSound, true);
    const wakeSound = () => {
        if (Module.soundWake) Module.soundWake();
    };
    for (const type of ["pointerdown", "touchstart"]) window.addEventListener(type, wakeSound, true);

    // --- Leaving and coming back ------------------------------------------
    // Hidden may be the last moment the page runs: the game pauses and saves,
    // and the files go to IndexedDB, at once.
    let hidden = false;
    const leave = () => {
        if (hidden) return;
        hidden = true;
        game("_checkers_page_hidden");
        if (Module.soundPause) Module.soundPause();
    };
    const comeBack = () => {
        if (!hidden || document.hidden) return;
        hidden = false;
        game("_checkers_page_shown");
        startSound();
        requestWakeLock();
    };
    document.addEventListener("visibilitychange", () => (document.hidden ? leave() : comeBack()));
    window.addEventListener("pagehide", leave);
    window.addEventListener("pageshow", comeBack);
    // SDL takes "beforeunload" for the app's end and quits the game, but the
    // page may well stay or come back (a cancelled navigation, the back-forward
    // cache); leaving is a pause, which "pagehide" gives. Registered before
    // SDL's handler, this one keeps it from running.
    window.addEventListener("beforeunload", (e) => e.stopImmediatePropagation());

    // --- Keeping the screen awake -----------------------------------------
    let wakeLock = null;
    const requestWakeLock = () => {
        if (!Module.wantsWakeLock) {
            if (wakeLock) wakeLock.release().catch(() => {});
            wakeLock = null;
            return;
        }
        if (wakeLock || document.hidden || !navigator.wakeLock) return;
        navigator.wakeLock.request("screen").then((lock) => {
            wakeLock = lock;
            lock.addEventListener("release", () => { if (wakeLock === lock) wakeLock = null; });
        }, () => {});
    };
    Module.requestWakeLock = requestWakeLock;

    // --- The phone keyboard's text box --------------------------------------
    const withText = (text, use) => {
        const size = Module.lengthBytesUTF8(text) + 1;
        const at = Module._malloc(size);
        Module.stringToUTF8(text, at, size);
        try {
            return use(at);
        } finally {
            Module._free(at);
        }
    };
    // `rect` in CSS pixels from the canvas's top left.
    const placeField = (rect) => {
        const box = canvas.getBoundingClientRect();
        Object.assign(field.style, {
            left: box.left + rect.left + "px",
            top: box.top + rect.top + "px",
            width: Math.max(rect.width, 1) + "px",
            height: Math.max(rect.height, 1) + "px",
        });
    };
    const hideField = () => {
        if (document.activeElement === field) field.blur();
        else if (field.style.left !== "-1000px") field.style.left = "-1000px";
    };
    Module.keyboardField = {
        show(text, limit, rect) {
            placeField(rect);
            field.maxLength = limit > 0 ? limit : 524288;
            if (field.value !== text) field.value = text;
            if (document.activeElement !== field) field.focus({ preventScroll: true });
        },
        hide: hideField,
    };
    field.addEventListener("input", () => {
        const kept = withText(field.value, (at) => Module.UTF8ToString(Module._checkers_keyboard_field_changed(at)));
        if (field.value !== kept) field.value = kept;
        wake();
    });
    // Keys typed into the box are the box's, not the game's.
    for (const type of ["keydown", "keypress", "keyup"]) {
        field.addEventListener(type, (e) => {
            e.stopPropagation();
            if (type === "keydown" && (e.key === "Enter" || e.key === "Escape")) {
                e.preventDefault();
                field.blur();
            }
        });
    }
    field.addEventListener("blur", () => {
        game("_checkers_keyboard_field_done");
        wake();
        field.style.left = "-1000px";
    });
    // The keyboard opens only for a focus given inside the tap's own handler.
    const focusFieldUnder = (x, y) => {
        const box = canvas.getBoundingClientRect();
        if (Module._checkers_keyboard_field_at && Module._checkers_keyboard_field_at(x - box.left, y - box.top)) {
            placeField({ left: x - box.left - 20, top: y - box.top - 20, width: 40, height: 40 });
            field.focus({ preventScroll: true });
        }
    };
    canvas.addEventListener("touchend", (e) => {
        const touch = e.changedTouches[0];
        if (touch) focusFieldUnder(touch.clientX, touch.clientY);
    });
    canvas.addEventListener("mouseup", (e) => focusFieldUnder(e.clientX, e.clientY));

    // --- Notices ----------------------------------------------------------------
    Module.onStorageLost = () => {
        notice.textContent = text("page.no_storage");
        notice.hidden = false;
        setTimeout(() => { notice.hidden = true; }, 8000);
    };
    // The back key on the main menu quits, as on the desktop; a page cannot
    // always close itself, so it says so and starts again on a tap.
    Module.onGameQuit = () => {
        hideField();
        // Only an installed app's own window may close itself.
        if (window.matchMedia("(display-mode: standalone)").matches) window.close();
        closed.hidden = false;
        closed.addEventListener("pointerup", () => location.reload(), { once: true });
    };

    // --- The back gesture -------------------------------------------------------
    // A phone's back gesture walks the page's history. While the game can take a
    // step back (close a panel, go back a screen) the page keeps one entry of its
    // own above the game's, so the gesture lands here and becomes the back key;
    // at the bare main menu there is none, and the gesture leaves the page as the
    // desktop's back key quits the game.
    const backStepEntry = { checkersBackStep: true };
    const isBackStepEntry = (state) => state !== null && typeof state === "object" && state.checkersBackStep === true;
    // A reload keeps the history as it was; the entry the page now stands on is
    // the game's own.
    if (isBackStepEntry(history.state)) history.replaceState(null, "");
    let wantsBackStep = false;  // the game's last word
    let backStepPushed = false;
    let droppingBackStep = false;  // our own history.back() on its way
    const settleBackStep = () => {
        if (droppingBackStep) return;
        if (wantsBackStep && !backStepPushed) {
            history.pushState(backStepEntry, "");
            backStepPushed = true;
        } else if (!wantsBackStep && backStepPushed) {
            droppingBackStep = true;
            history.back();
        }
    };
    Module.onCanStepBack = (canStepBack) => {
        wantsBackStep = canStepBack;
        settleBackStep();
    };
    window.addEventListener("popstate", () => {
        if (droppingBackStep) {
            droppingBackStep = false;
            backStepPushed = false;
            settleBackStep();
            return;
        }
        if (!backStepPushed) return;
        backStepPushed = false;
        game("_checkers_back_gesture");
        game("_checkers_wake");
    });

    // --- Installing ---------------------------------------------------------------
    // A browser that can install the page as an app says so once, with
    // "beforeinstallprompt"; the page keeps that event for the settings' INSTALL
    // button, which opens its prompt (once: a prompt is used up). An iPhone has no
    // prompt: the settings say how to add the game from the Share menu. Running
    // installed, neither shows. The codes are the game's InstallOffer.
    let installPrompt = null;
    const runsInstalled = () => window.matchMedia("(display-mode: standalone)").matches || navigator.standalone === true;
    const isIPhone = () => /iPhone|iPad|iPod/.test(navigator.userAgent) || (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1);
    window.addEventListener("beforeinstallprompt", (e) => {
        e.preventDefault();
        installPrompt = e;
        game("_checkers_wake");
    });
    window.addEventListener("appinstalled", () => {
        installPrompt = null;
        game("_checkers_wake");
    });
    Module.installOffer = () => {
        if (runsInstalled()) return 0;
        if (installPrompt) return 1;
        return isIPhone() ? 2 : 0;
    };
    Module.openInstallPrompt = () => {
        const prompt = installPrompt;
        if (!prompt) return;
        installPrompt = null;
        Promise.resolve(prompt.prompt())
            .then(() => prompt.userChoice)
            .then((choice) => log("install: " + (choice && choice.outcome)), (e) => log("install: no prompt (" + e + ")"));
    };

    // --- Offline ------------------------------------------------------------------
    // Installed once the page's own files have loaded, so a new version never
    // serves half of one load.
    window.addEventListener("load", () => {
        if (!("serviceWorker" in navigator)) return;
        navigator.serviceWorker.register("sw.js").catch((e) => log("offline: no service worker (" + e + ")"));
    });
})();
