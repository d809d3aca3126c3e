#!/usr/bin/python3
"""Baseline prober: asks every host address of a range for /shelly with asyncio and aiohttp,
CONCURRENCY workers sharing one list, each request under one time limit. Prints the number of
devices that answered with a JSON object.

    aiohttp_probe.py RANGE TIMEOUT_MS CONCURRENCY
"""
import asyncio
import ipaddress
import sys

import aiohttp


async def probe(session, address, timeout):
    try:
        async with session.get(f"http://{address}/shelly", timeout=timeout,
                               allow_redirects=False) as reply:
            if 200 <= reply.status < 300:
                body = await reply.json(content_type=None)
                return isinstance(body, dict)
    except Exception:
        pass
    return False


async def main():
    network = ipaddress.ip_network(sys.argv[1], strict=False)
    seconds = int(sys.argv[2]) / 1000
    concurrency = int(sys.argv[3])
    addresses = [str(host) for host in network.hosts()]
    timeout = aiohttp.ClientTimeout(total=seconds, connect=seconds)
    cursor = iter(addresses)
    found = 0
    connector = aiohttp.TCPConnector(limit=concurrency, force_close=True)
    async with aiohttp.ClientSession(connector=connector, trust_env=False) as session:
        async def worker():
            nonlocal found
            for address in cursor:
                if await probe(session, address, timeout):
                    found += 1
        await asyncio.gather(*(worker() for _ in range(concurrency)))
    print(found)


asyncio.run(main())
