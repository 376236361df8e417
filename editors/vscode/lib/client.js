// The language client of the extension: runs "vqm lsp", speaks JSON-RPC 2.0 with Content-Length
// frames on its standard input and output, answers requests with promises and hands
// notifications to onNotification. No VS Code API here.
'use strict';
const { spawn } = require('child_process');

class Client {
  constructor(command, args, onNotification, log) {
    this._nextId = 1;
    this._pending = new Map();
    this._buffer = Buffer.alloc(0);
    this._onNotification = onNotification;
    this._log = log;
    this._process = spawn(command, args, { stdio: ['pipe', 'pipe', 'pipe'] });
    this._process.stdout.on('data', (chunk) => this._read(chunk));
    this._process.stderr.on('data', (chunk) => log(chunk.toString()));
    this._process.on('error', (error) => this._end(`cannot run ${command}: ${error.message}`));
    this._process.on('exit', (code) => this._end(`vqm lsp ended with status ${code}`));
  }

  request(method, params) {
    const id = this._nextId++;
    return new Promise((resolve, reject) => {
      this._pending.set(id, { resolve, reject });
      this._write({ jsonrpc: '2.0', id, method, params });
    });
  }

  notify(method, params) {
    this._write({ jsonrpc: '2.0', method, params });
  }

  async stop() {
    try {
      await this.request('shutdown', null);
      this.notify('exit', null);
    } catch (error) {
      this._process.kill();
    }
  }

  _write(message) {
    if (this._ended) return;
    const body = Buffer.from(JSON.stringify(message), 'utf8');
    this._process.stdin.write(`Content-Length: ${body.length}\r\n\r\n`);
    this._process.stdin.write(body);
  }

  _read(chunk) {
    this._buffer = Buffer.concat([this._buffer, chunk]);
    for (;;) {
      const headerEnd = this._buffer.indexOf('\r\n\r\n');
      if (headerEnd < 0) return;
      const length = /Content-Length: *(\d+)/i.exec(this._buffer.slice(0, headerEnd).toString());
      if (!length) {
        this._buffer = this._buffer.slice(headerEnd + 4);
        continue;
      }
      const start = headerEnd + 4;
      const end = start + Number(length[1]);
      if (this._buffer.length < end) return;
      const body = this._buffer.slice(start, end).toString('utf8');
      this._buffer = this._buffer.slice(end);
      this._dispatch(JSON.parse(body));
    }
  }

  _dispatch(message) {
    if (message.id !== undefined && !message.method) {
      const pending = this._pending.get(message.id);
      if (!pending) return;
      this._pending.delete(message.id);
      if (message.error) pending.reject(new Error(message.error.message));
      else pending.resolve(message.result);
    } else if (message.method && message.id === undefined) {
      this._onNotification(message.method, message.params);
    } else if (message.method) {
      // The server asks nothing that needs an answer; say so.
      this._write({ jsonrpc: '2.0', id: message.id, error: { code: -32601, message: 'not handled' } });
    }
  }

  _end(why) {
    if (this._ended) return;
    this._ended = true;
    this._log(why);
    for (const pending of this._pending.values()) pending.reject(new Error(why));
    this._pending.clear();
  }
}

module.exports = { Client };
