"""A game server for the WebSocket client's tests. A request's opcode says how it is answered; at the path /unasked
it speaks first. Another port takes connections and never says a word."""

import asyncio
import logging
import os
import struct
import subprocess
import sys

import websockets

sys.path.append(os.path.dirname(__file__) + "/../support")
import loopback

KEY = b"0123456789abcdef"
(ECHO, IN_FRAGMENTS, DYNAMIC, PLAIN, CLOSE, CUT_ID, HUGE, NOT_BASE64, CLOSE_MIDWAY, THEN_UNASKED_AND_PING,
 DID_PONG_COME, THEN_UNASKED_AND_CLOSE) = range(12)


def cipher(data, *options):
    command = ["openssl", "enc", "-aes-128-ecb", "-a", "-A", "-K", KEY.hex(), *options]
    return subprocess.run(command, input=data, check=True, capture_output=True).stdout


def frame(kind, body=b"", id_length=2):
    return struct.pack("<BIIIB", kind, 0, 0, 0, id_length) + body


def encrypted(text):
    return frame(0x0B, b"id" + cipher(text))


async def play(socket):
    pong = None
    if socket.path == "/unasked":
        await socket.send(encrypted(b"unasked"))
    async for request in socket:
        opcode, id_length = request[1], request[13]
        head, payload = request[:14 + id_length], request[14 + id_length:]
        said = head.hex().encode() + b" " + (cipher(payload, "-d") if payload else b"")
        reply = b"id" + cipher(said)
        if opcode == IN_FRAGMENTS:
            await (await socket.ping())
            await socket.send([frame(0x0B), reply[:5], reply[5:]])
        elif opcode == CLOSE:
            await socket.close()
        elif opcode == CLOSE_MIDWAY:
            await socket.write_frame(False, 0x2, frame(0x0B, reply))
            await socket.close()
        elif opcode in (THEN_UNASKED_AND_PING, THEN_UNASKED_AND_CLOSE):
            await socket.send(frame(0x0B, reply))
            await socket.send(encrypted(b"unasked"))
            if opcode == THEN_UNASKED_AND_CLOSE:
                await socket.close()
            else:
                pong = asyncio.ensure_future(asyncio.wait_for(await socket.ping(), 5))
        elif opcode == DID_PONG_COME:
            try:
                await pong
                await socket.send(encrypted(b"pong"))
            except asyncio.TimeoutError:
                await socket.send(encrypted(b"no pong"))
        elif opcode == HUGE:
            await socket.send(frame(0x20, bytes(64 << 20)))
        else:
            await socket.send({ECHO: frame(0x0B, reply), DYNAMIC: frame(0x0C, reply), PLAIN: frame(0x20),
                               CUT_ID: frame(0x0B, b"id", 200), NOT_BASE64: frame(0x0B, b"id!!")}[opcode])


async def listen(context=None):
    server = await websockets.serve(play, "127.0.0.1", 0, ssl=context)
    return server.sockets[0].getsockname()[1]


async def hold(reader, writer):
    await reader.read()
    writer.close()


async def main(folder):
    logging.disable()
    silent = await asyncio.start_server(hold, "127.0.0.1", 0)
    loopback.greet(plain=await listen(), trusted=await listen(loopback.tls_context(folder, "trusted")),
                   stranger=await listen(loopback.tls_context(folder, "stranger")),
                   silent=silent.sockets[0].getsockname()[1])
    await asyncio.Future()


asyncio.run(main(sys.argv[1]))
