#!/usr/bin/env python3
"""Writes demo_drive.nmea: a round trip by car, one RMC and one GGA sentence a
second, that stops at the places `tovrik --demo` seeds (app/demo_seed.cpp
holds the same coordinates). The car never goes faster than 36 km/h, below the
seeded tasks' 50 km/h, and reaches the first place about a minute in.

    tools/samples/make_demo_drive.py > tools/samples/demo_drive.nmea
"""

import math
import sys

ORIGIN_LATITUDE = 55.7520   # the start, decimal degrees north
ORIGIN_LONGITUDE = 37.6100  # decimal degrees east
METRES_PER_DEGREE = 6371000.0 * math.pi / 180.0
START_SECOND = 10 * 3600    # 10:00:00 UTC
DATE = "161226"
SEARCHING_SECONDS = 3       # status V before the first fix
CRUISE_MPS = 10.0           # 36 km/h
ACCELERATION = 2.0          # m/s², the same for braking
KNOTS_PER_MPS = 3.6 / 1.852

# Each leg: the turning points in metres (north, east) from the origin, ending
# where the car parks, and how many seconds it stays there.
LEGS = [
    ([(0, 0), (400, 0), (400, 250)], 40),                 # the bakery
    ([(400, 250), (400, 450), (700, 450)], 30),           # the chemist's
    ([(700, 450), (700, 50)], 30),                        # the post office
    ([(700, 50), (700, -100), (0, -100), (0, 0)], 5),     # home again
]


def checksum(body):
    total = 0
    for char in body:
        total ^= ord(char)
    return f"{total:02X}"


def sentence(body):
    return f"${body}*{checksum(body)}"


def clock(second):
    second %= 24 * 3600
    return f"{second // 3600:02d}{second // 60 % 60:02d}{second % 60:02d}.00"


def degrees_minutes(value, degree_digits):
    degrees = int(value)
    minutes = (value - degrees) * 60.0
    return f"{degrees:0{degree_digits}d}{minutes:07.4f}"


def position(north, east):
    latitude = ORIGIN_LATITUDE + north / METRES_PER_DEGREE
    longitude = ORIGIN_LONGITUDE + east / (
        METRES_PER_DEGREE * math.cos(math.radians(ORIGIN_LATITUDE)))
    return degrees_minutes(latitude, 2), degrees_minutes(longitude, 3)


def fix_lines(second, north, east, speed, course):
    lat, lon = position(north, east)
    time = clock(second)
    rmc = (f"GPRMC,{time},A,{lat},N,{lon},E,{speed * KNOTS_PER_MPS:05.1f},"
           f"{course:05.1f},{DATE},,,A")
    gga = f"GPGGA,{time},{lat},N,{lon},E,1,08,0.9,151.0,M,14.0,M,,"
    return [sentence(rmc), sentence(gga)]


def travelled(t, length):
    """Distance and speed after t seconds of a leg that starts and ends at rest."""
    ramp = CRUISE_MPS / ACCELERATION
    ramp_distance = CRUISE_MPS * ramp / 2.0
    if length < 2 * ramp_distance:
        raise ValueError("leg too short to reach cruising speed")
    cruise = (length - 2 * ramp_distance) / CRUISE_MPS
    total = 2 * ramp + cruise
    if t <= ramp:
        return ACCELERATION * t * t / 2.0, ACCELERATION * t, total
    if t <= ramp + cruise:
        return ramp_distance + CRUISE_MPS * (t - ramp), CRUISE_MPS, total
    left = max(total - t, 0.0)
    return length - ACCELERATION * left * left / 2.0, ACCELERATION * left, total


def point_along(points, distance):
    """Position and course at `distance` metres along the polyline."""
    for (n0, e0), (n1, e1) in zip(points, points[1:]):
        step = math.hypot(n1 - n0, e1 - e0)
        course = math.degrees(math.atan2(e1 - e0, n1 - n0)) % 360.0
        if distance <= step:
            share = distance / step
            return n0 + (n1 - n0) * share, e0 + (e1 - e0) * share, course
        distance -= step
    return points[-1][0], points[-1][1], course


def drive():
    lines = []
    second = START_SECOND - SEARCHING_SECONDS
    for _ in range(SEARCHING_SECONDS):
        lines.append(sentence(f"GPRMC,{clock(second)},V,,,,,,,{DATE},,,N"))
        lines.append("$GPGSV,1,1,02,05,40,083,,12,22,310,*70")
        second += 1
    for points, parked in LEGS:
        length = sum(math.hypot(n1 - n0, e1 - e0)
                     for (n0, e0), (n1, e1) in zip(points, points[1:]))
        distance, speed, total = travelled(0, length)
        for t in range(math.ceil(total)):
            distance, speed, _ = travelled(t, length)
            north, east, course = point_along(points, distance)
            lines += fix_lines(second, north, east, speed, course)
            second += 1
        north, east, course = point_along(points, length)
        for _ in range(parked):
            lines += fix_lines(second, north, east, 0.0, course)
            second += 1
    return lines


if __name__ == "__main__":
    sys.stdout.write("".join(line + "\r\n" for line in drive()))
