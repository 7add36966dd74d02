// For now the page plays the plain game on no input: it shows what the game writes, and
// marks the body once the game has ended, which is what its test waits for. The loader
// (spellduel.js, loaded next) takes these options from the global Module.
"use strict";

var Module = {
  print(line) {
    document.getElementById("screen").textContent += line + "\n";
  },
  printErr(line) {
    console.error(line);
  },
  // The end of input at the first read.
  stdin() {
    return null;
  },
  onExit(status) {
    document.body.dataset.exit = String(status);
  },
};
