#!/usr/bin/env python3
"""Reference wet bulbs for the pressure test: the ASHRAE psychrometric equation (Handbook -
Fundamentals 2017, ch. 1, eqs. 5, 6, 20, 33 and 35) solved for the wet bulb by Newton's method
with a central-difference slope, written apart from the program's code."""
import math

def pws_kpa(t):
    T = t + 273.15
    if t < 0:
        c = (-5674.5359, 6.3925247, -0.009677843, 0.00000062215701, 2.0747825e-09,
             -9.484024e-13, 4.1635019)
        ln = c[0] / T + c[1] + c[2] * T + c[3] * T ** 2 + c[4] * T ** 3 + c[5] * T ** 4 + c[6] * math.log(T)
    else:
        c = (-5800.2206, 1.3914993, -0.048640239, 0.000041764768, -1.4452093e-08, 6.5459673)
        ln = c[0] / T + c[1] + c[2] * T + c[3] * T ** 2 + c[4] * T ** 3 + c[5] * math.log(T)
    return math.exp(ln) / 1000.0

def w_of(pw, p):
    return 0.621945 * pw / (p - pw)

def w_equation(tw, tdb, p):
    ws = w_of(pws_kpa(tw), p)
    if tw >= 0:
        return ((2501 - 2.326 * tw) * ws - 1.006 * (tdb - tw)) / (2501 + 1.86 * tdb - 4.186 * tw)
    return ((2830 - 0.24 * tw) * ws - 1.006 * (tdb - tw)) / (2830 + 1.86 * tdb - 2.1 * tw)

def twb(tdb, pw, p):
    w = w_of(pw, p)
    t = tdb - 5.0
    for _ in range(100):
        h = 1e-6
        f = w_equation(t, tdb, p) - w
        d = (w_equation(t + h, tdb, p) - w_equation(t - h, tdb, p)) / (2 * h)
        step = f / d
        t -= step
        if abs(step) < 1e-12:
            break
    return t

STATES = [(24.0, 2.0896), (35.0, 1.1248), (-20.0, 0.0516), (5.0, 0.3), (45.0, 3.0),
          (60.0, 1.0), (0.5, 0.5), (-35.0, 0.01), (10.0, 1.0), (69.0, 20.0), (30.0, 0.05)]
PRESSURES = [84.556, 70.0, 50.0]

for tdb, pw in STATES:
    base = twb(tdb, pw, 101.325)
    shifts = ", ".join("%.4f" % (twb(tdb, pw, p) - base) for p in PRESSURES)
    print("{%.1ff, %gf, {%s}}," % (tdb, pw, shifts))
