#!/usr/bin/env python3
"""A small file server on 127.0.0.1 for the update tests.

    https_server.py --root DIR [--cert PEM --key PEM] [--rules JSON] [--log FILE]

Serves the files below DIR over HTTPS (plain HTTP without --cert) on an
ephemeral port and prints "port N" once it listens. Every request's path is
appended to the log file as "GET <path>" when it arrives. The rules file,
read at each request, misbehaves on chosen paths:

    {"/a/b": {"status": 500, "times": 1}}   the first N requests get that status
    {"/a/b": {"truncate": true}}            announces 100 bytes more than it sends
    {"/a/b": {"chunked": true}}             sends the body without a length
    {"/a/b": {"redirect": "URL"}}           answers 302 to URL
    {"/a/b": {"stall": 30}}                 waits that many seconds first
"""

import argparse
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--rules")
    parser.add_argument("--log")
    args = parser.parse_args()
    root = os.path.realpath(args.root)
    counts = {}
    lock = threading.Lock()

    def rules():
        if not args.rules or not os.path.exists(args.rules):
            return {}
        with open(args.rules) as f:
            return json.load(f)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *_):
            pass

        def do_GET(self):
            path = urllib.parse.urlsplit(self.path).path
            with lock:
                counts[path] = counts.get(path, 0) + 1
                seen = counts[path]
                if args.log:
                    with open(args.log, "a") as log:
                        log.write("GET " + path + "\n")
            rule = rules().get(path, {})
            if "stall" in rule:
                time.sleep(float(rule["stall"]))
            if "status" in rule and seen <= int(rule.get("times", 1 << 30)):
                self.answer(int(rule["status"]), b"failing on purpose\n")
                return
            if "redirect" in rule:
                self.send_response(302)
                self.send_header("Location", rule["redirect"])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            file = os.path.realpath(os.path.join(root, urllib.parse.unquote(path).lstrip("/")))
            if not file.startswith(root + os.sep) or not os.path.isfile(file):
                self.answer(404, b"not found\n")
                return
            with open(file, "rb") as f:
                body = f.read()
            if rule.get("chunked"):
                self.send_response(200)
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                for start in range(0, len(body), 4096):
                    piece = body[start:start + 4096]
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.write(b"0\r\n\r\n")
                return
            self.send_response(200)
            self.send_header("Content-Length", str(len(body) + (100 if rule.get("truncate") else 0)))
            if rule.get("truncate"):
                self.send_header("Connection", "close")
                self.close_connection = True
            self.end_headers()
            self.wfile.write(body)

        def answer(self, status, body):
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    class Server(http.server.ThreadingHTTPServer):
        # Clients that hang up on purpose (a body over their cap, a refused
        # certificate) are no error of the server's.
        def handle_error(self, request, client_address):
            pass

    server = Server(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("port %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
