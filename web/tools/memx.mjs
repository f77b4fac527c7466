import { readFileSync, readdirSync } from "node:fs";
import { Browser } from "../tests/chromium.mjs";
import { Phone, sleep } from "../tests/phone.mjs";
import { startServer } from "./serve.mjs";
function procs(root){const t=[];for(const e of readdirSync("/proc")){if(!/^\d+$/.test(e))continue;try{const s=readFileSync(`/proc/${e}/stat`,"latin1");const f=s.slice(s.lastIndexOf(")")+2).split(" ");t.push({pid:+e,ppid:+f[1],cmd:readFileSync(`/proc/${e}/cmdline`,"latin1")})}catch{}}
 const tree=new Set([root]);for(let g=true;g;){g=false;for(const p of t)if(!tree.has(p.pid)&&tree.has(p.ppid)){tree.add(p.pid);g=true}}return t.filter(p=>tree.has(p.pid));}
function rss(pid){try{return +readFileSync(`/proc/${pid}/status`,"latin1").match(/^VmRSS:\s+(\d+)/m)[1]/1024}catch{return 0}}
function kind(c){const m=c.match(/--type=([a-z-]+)/);return m?m[1]+(c.includes("GpuProcess")?"":""):"browser"}
function snap(root){return procs(root).map(p=>({pid:p.pid,kind:kind(p.cmd),rss:rss(p.pid)}))}
for (const root of process.argv.slice(2)) {
  const server = await startServer({ root });
  const browser = await Browser.launch({ logPath: "/tmp/memx/chromium.log" });
  const phone = await Phone.open(browser);
  await sleep(2000);
  const blank = snap(browser.pid);
  const cats = (pid) => { const out = {}; let name = ""; let size = 0; for (const line of readFileSync(`/proc/${pid}/smaps`, "latin1").split("\n")) { const m = line.match(/^([0-9a-f]+)-([0-9a-f]+) \S+ \S+ \S+ \S+\s*(.*)$/); if (m) { size = (parseInt(m[2],16)-parseInt(m[1],16))/1024; name = m[3] || (size > 8e6 ? "anon-huge-reservation" : "anon"); if (name.includes("chromium")) name = "chromium-binary"; if (name.startsWith("/usr/lib")) name = "libs"; continue; } const r = line.match(/^Rss:\s+(\d+)/); if (r) out[name] = (out[name] ?? 0) + (+r[1])/1024; } return out; };
  const rendererPids = () => snap(browser.pid).filter(p => p.kind === "renderer").map(p => p.pid);
  const blankCats = Object.fromEntries(rendererPids().map(pid => [pid, cats(pid)]));
  await phone.goto(server.url);
  await phone.untilScene("MainMenu", 60000);
  await sleep(4000);
  const now = snap(browser.pid);
  const wasm = await phone.evaluate("Module.HEAPU8.length/1048576");
  await phone.session.send("Performance.enable");
  const { metrics } = await phone.session.send("Performance.getMetrics");
  const heap = metrics.find((m) => m.name === "JSHeapUsedSize").value/1048576;
  console.log(root, "wasm", wasm, "jsheap", heap.toFixed(1));
  for (const p of now) { const b = blank.find(q=>q.pid===p.pid); console.log(`  ${p.kind.padEnd(10)} ${p.pid} ${p.rss.toFixed(1)} (blank ${b?b.rss.toFixed(1):"-"})`); }
  const r = now.filter(p=>p.kind==="renderer").sort((a,b)=>b.rss-a.rss)[0];
  const nowCats = cats(r.pid); const was = blankCats[r.pid] ?? {};
  for (const k of new Set([...Object.keys(nowCats), ...Object.keys(was)])) console.log(`    ${k.padEnd(40)} ${(nowCats[k]??0).toFixed(1)} (blank ${(was[k]??0).toFixed(1)})`);
  if (process.env.KEEP) { console.log("renderer", r.pid); await sleep(+process.env.KEEP*1000); }
  await browser.close(); await server.close();
}
