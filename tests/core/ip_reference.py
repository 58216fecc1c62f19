#!/usr/bin/env python3
"""Inch-pound reference values for the unit tests: the moist-air equations of the ASHRAE
Handbook of Fundamentals (2017, chapter 1) written directly in IP units (degF, psia, Btu/lb,
ft3/lb), independent of the program's SI code. Prints the states the tests compare against."""
import math

def pws(t_f):
    T = t_f + 459.67
    if t_f < 32.0:
        c = (-1.0214165e4, -4.8932428, -5.3765794e-3, 1.9202377e-7, 3.5575832e-10, -9.0344688e-14, 4.1635019)
        return math.exp(c[0] / T + c[1] + c[2] * T + c[3] * T**2 + c[4] * T**3 + c[5] * T**4 + c[6] * math.log(T))
    c = (-1.0440397e4, -1.1294650e1, -2.7022355e-2, 1.2890360e-5, -2.4780681e-9, 6.5459673)
    return math.exp(c[0] / T + c[1] + c[2] * T + c[3] * T**2 + c[4] * T**3 + c[5] * math.log(T))

def w_from_pw(pw, p): return 0.621945 * pw / (p - pw)

def w_from_twb(tdb, twb, p):
    ws = w_from_pw(pws(twb), p)
    if twb >= 32.0:
        return ((1093 - 0.556 * twb) * ws - 0.240 * (tdb - twb)) / (1093 + 0.444 * tdb - twb)
    return ((1220 - 0.04 * twb) * ws - 0.240 * (tdb - twb)) / (1220 + 0.444 * tdb - 0.48 * twb)

def h(tdb, w): return 0.240 * tdb + w * (1061 + 0.444 * tdb)
def v(tdb, w, p): return 0.370486 * (tdb + 459.67) * (1 + 1.607858 * w) / p

def rh(tdb, w, p):
    pw = p * w / (0.621945 + w)
    return 100 * pw / pws(tdb)

def tdp(pw):
    lo, hi = -100.0, 200.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if pws(mid) < pw: lo = mid
        else: hi = mid
    return lo

def twb(tdb, w, p):
    lo, hi = -100.0, tdb
    for _ in range(200):
        mid = (lo + hi) / 2
        if w_from_twb(tdb, mid, p) < w: lo = mid
        else: hi = mid
    return lo

P = 14.696
for name, tdb, w in (("75 F / 50 %", 75.0, w_from_pw(0.5 * pws(75.0), P)),
                     ("95 F / 75 F wet bulb", 95.0, w_from_twb(95.0, 75.0, P))):
    pw = P * w / (0.621945 + w)
    print(f"{name}: W {w * 7000:.2f} gr/lb, RH {rh(tdb, w, P):.2f} %, Twb {twb(tdb, w, P):.2f} F, "
          f"Tdp {tdp(pw):.2f} F, h {h(tdb, w):.3f} Btu/lb, v {v(tdb, w, P):.3f} ft3/lb, "
          f"Pw {pw:.4f} psi")
