vantaflux-tape 1
program 0.1.0
seed 3
clock 3.000
window 768 1136
lang en
round 0
check 60 871449467f29ab88
check 120 b126e2a451299b3a
check 180 1e8979e7e4a3e384
check 240 2dab53c3955fb880
event 242 down 7 0x1.8p+8 0x1.1cp+9
event 242 move 7 0x1.8p+8 0x1.0f8p+9
event 243 move 7 0x1.8p+8 0x1.03p+9
event 244 move 7 0x1.8p+8 0x1.edp+8
event 245 move 7 0x1.8p+8 0x1.dac29p+8
check 300 8b4c0684b6aabbfc
check 360 9ef7350e2982f212
check 420 c7ec377685c076f3
event 458 down 8 0x1.18p+6 0x1.18p+6
event 459 up 8 0x1.18p+6 0x1.18p+6
check 480 98ec3f7f92f40cec
event 484 move 7 0x1.67p+8 0x1.dac29p+8
event 485 move 7 0x1.4ep+8 0x1.dac29p+8
event 486 move 7 0x1.35p+8 0x1.dac29p+8
event 487 move 7 0x1.1cp+8 0x1.dac29p+8
event 488 move 7 0x1.18p+8 0x1.dac29p+8
event 540 move 7 0x1.31p+8 0x1.dac29p+8
check 540 b224eccc74a3abee
event 541 move 7 0x1.4ap+8 0x1.dac29p+8
event 542 move 7 0x1.63p+8 0x1.dac29p+8
event 543 move 7 0x1.7cp+8 0x1.dac29p+8
event 544 move 7 0x1.95p+8 0x1.dac29p+8
event 545 move 7 0x1.98p+8 0x1.dac29p+8
event 560 move 7 0x1.b1p+8 0x1.dac29p+8
event 561 move 7 0x1.cap+8 0x1.dac29p+8
event 562 move 7 0x1.e3p+8 0x1.dac29p+8
event 563 move 7 0x1.fcp+8 0x1.dac29p+8
event 564 move 7 0x1.0a8p+9 0x1.dac29p+8
event 565 move 7 0x1.1p+9 0x1.dac29p+8
event 566 move 7 0x1.0cp+9 0x1.dac29p+8
event 567 move 7 0x1.08p+9 0x1.dac29p+8
event 568 move 7 0x1.04p+9 0x1.dac29p+8
event 569 move 7 0x1p+9 0x1.dac29p+8
event 571 move 7 0x1.f8p+8 0x1.dac29p+8
event 573 move 7 0x1.fp+8 0x1.dac29p+8
event 575 move 7 0x1.e8p+8 0x1.dac29p+8
event 578 move 7 0x1.ep+8 0x1.dac29p+8
event 583 move 7 0x1.d8p+8 0x1.dac29p+8
check 600 d5590b0c2b6f79e5
check 660 5ccfa2860c7a60fb
event 662 move 7 0x1.bfp+8 0x1.dac29p+8
event 663 move 7 0x1.a6p+8 0x1.dac29p+8
event 664 move 7 0x1.8dp+8 0x1.dac29p+8
event 665 move 7 0x1.74p+8 0x1.dac29p+8
event 666 move 7 0x1.5bp+8 0x1.dac29p+8
event 667 move 7 0x1.42p+8 0x1.dac29p+8
event 668 move 7 0x1.29p+8 0x1.dac29p+8
event 669 move 7 0x1.18p+8 0x1.dac29p+8
event 710 move 7 0x1.31p+8 0x1.dac29p+8
event 711 move 7 0x1.4ap+8 0x1.dac29p+8
event 712 move 7 0x1.63p+8 0x1.dac29p+8
event 713 move 7 0x1.68p+8 0x1.dac29p+8
check 720 96f3bd7cd7d053d0
event 759 down 8 0x1.18p+6 0x1.18p+6
event 760 up 8 0x1.18p+6 0x1.18p+6
event 768 move 7 0x1.7p+8 0x1.dac29p+8
event 776 move 7 0x1.68p+8 0x1.dac29p+8
event 777 move 7 0x1.6p+8 0x1.dac29p+8
event 778 move 7 0x1.58p+8 0x1.dac29p+8
event 779 move 7 0x1.5p+8 0x1.dac29p+8
event 780 move 7 0x1.48p+8 0x1.dac29p+8
check 780 4ac138b2ddbd4c51
event 781 move 7 0x1.4p+8 0x1.dac29p+8
event 782 move 7 0x1.38p+8 0x1.dac29p+8
event 784 move 7 0x1.3p+8 0x1.dac29p+8
event 786 move 7 0x1.28p+8 0x1.dac29p+8
event 789 move 7 0x1.2p+8 0x1.dac29p+8
event 793 move 7 0x1.18p+8 0x1.dac29p+8
check 840 c324b76567afc3ab
check 900 ac14f742dbe3a0fc
check 960 db0b4e1b09d71c75
check 1020 39bdb214ec7d50d9
event 1031 move 7 0x1.31p+8 0x1.dac29p+8
event 1032 move 7 0x1.4ap+8 0x1.dac29p+8
event 1033 move 7 0x1.63p+8 0x1.dac29p+8
event 1034 move 7 0x1.7cp+8 0x1.dac29p+8
event 1035 move 7 0x1.95p+8 0x1.dac29p+8
event 1036 move 7 0x1.98p+8 0x1.dac29p+8
event 1039 move 7 0x1.ap+8 0x1.dac29p+8
check 1080 9788070c38ec2892
event 1128 move 7 0x1.a8p+8 0x1.dac29p+8
event 1137 move 7 0x1.bp+8 0x1.dac29p+8
check 1140 c462b3cc768c86cb
event 1149 move 7 0x1.97p+8 0x1.dac29p+8
event 1150 move 7 0x1.7ep+8 0x1.dac29p+8
event 1151 move 7 0x1.65p+8 0x1.dac29p+8
event 1152 move 7 0x1.4cp+8 0x1.dac29p+8
event 1153 move 7 0x1.33p+8 0x1.dac29p+8
event 1154 move 7 0x1.1ap+8 0x1.dac29p+8
event 1155 move 7 0x1.18p+8 0x1.dac29p+8
event 1172 move 7 0x1.2p+8 0x1.dac29p+8
event 1173 move 7 0x1.28p+8 0x1.dac29p+8
event 1174 move 7 0x1.3p+8 0x1.dac29p+8
event 1176 move 7 0x1.38p+8 0x1.dac29p+8
event 1178 move 7 0x1.4p+8 0x1.dac29p+8
event 1181 move 7 0x1.48p+8 0x1.dac29p+8
event 1184 move 7 0x1.5p+8 0x1.dac29p+8
event 1188 move 7 0x1.58p+8 0x1.dac29p+8
event 1196 move 7 0x1.6p+8 0x1.dac29p+8
check 1200 6ade3a2384bfd5ff
event 1224 move 7 0x1.68p+8 0x1.dac29p+8
event 1226 move 7 0x1.7p+8 0x1.dac29p+8
event 1227 move 7 0x1.57p+8 0x1.dac29p+8
event 1228 move 7 0x1.3ep+8 0x1.dac29p+8
event 1229 move 7 0x1.25p+8 0x1.dac29p+8
event 1230 move 7 0x1.0cp+8 0x1.dac29p+8
event 1231 move 7 0x1.e6p+7 0x1.dac29p+8
event 1232 move 7 0x1.b4p+7 0x1.dac29p+8
event 1233 move 7 0x1.82p+7 0x1.dac29p+8
event 1234 move 7 0x1.5p+7 0x1.dac29p+8
event 1235 move 7 0x1.4p+7 0x1.dac29p+8
check 1260 39df50bdd0e877e9
check 1320 9ff5a7bfe3521a8f
event 1328 move 7 0x1.72p+7 0x1.dac29p+8
event 1329 move 7 0x1.a4p+7 0x1.dac29p+8
event 1330 move 7 0x1.d6p+7 0x1.dac29p+8
event 1331 move 7 0x1.04p+8 0x1.dac29p+8
event 1332 move 7 0x1.1dp+8 0x1.dac29p+8
event 1333 move 7 0x1.2p+8 0x1.dac29p+8
event 1338 move 7 0x1.28p+8 0x1.dac29p+8
event 1344 move 7 0x1.3p+8 0x1.dac29p+8
event 1347 move 7 0x1.38p+8 0x1.dac29p+8
event 1348 move 7 0x1.4p+8 0x1.dac29p+8
event 1349 move 7 0x1.38p+8 0x1.dac29p+8
event 1354 move 7 0x1.51p+8 0x1.dac29p+8
event 1355 move 7 0x1.6ap+8 0x1.dac29p+8
event 1356 move 7 0x1.83p+8 0x1.dac29p+8
event 1357 move 7 0x1.9cp+8 0x1.dac29p+8
event 1358 move 7 0x1.a8p+8 0x1.dac29p+8
event 1361 move 7 0x1.bp+8 0x1.dac29p+8
event 1365 move 7 0x1.a8p+8 0x1.dac29p+8
event 1368 move 7 0x1.b8p+8 0x1.dac29p+8
event 1373 move 7 0x1.cp+8 0x1.dac29p+8
check 1380 77f25db75702c365
event 1395 move 7 0x1.a7p+8 0x1.dac29p+8
event 1396 move 7 0x1.8ep+8 0x1.dac29p+8
event 1397 move 7 0x1.75p+8 0x1.dac29p+8
event 1398 move 7 0x1.5cp+8 0x1.dac29p+8
event 1399 move 7 0x1.43p+8 0x1.dac29p+8
event 1400 move 7 0x1.2ap+8 0x1.dac29p+8
event 1401 move 7 0x1.11p+8 0x1.dac29p+8
event 1402 move 7 0x1.fp+7 0x1.dac29p+8
event 1403 move 7 0x1.bep+7 0x1.dac29p+8
event 1404 move 7 0x1.8cp+7 0x1.dac29p+8
event 1405 move 7 0x1.5ap+7 0x1.dac29p+8
event 1406 move 7 0x1.4p+7 0x1.dac29p+8
check 1440 3c37255b8bd4e644
event 1473 move 7 0x1.72p+7 0x1.dac29p+8
event 1474 move 7 0x1.a4p+7 0x1.dac29p+8
event 1475 move 7 0x1.d6p+7 0x1.dac29p+8
event 1476 move 7 0x1.04p+8 0x1.dac29p+8
event 1477 move 7 0x1.08p+8 0x1.dac29p+8
event 1478 move 7 0x1.1p+8 0x1.dac29p+8
event 1479 move 7 0x1.18p+8 0x1.dac29p+8
event 1480 move 7 0x1.2p+8 0x1.dac29p+8
event 1482 move 7 0x1.28p+8 0x1.dac29p+8
event 1483 move 7 0x1.3p+8 0x1.dac29p+8
event 1485 move 7 0x1.38p+8 0x1.dac29p+8
event 1488 move 7 0x1.4p+8 0x1.dac29p+8
event 1490 move 7 0x1.48p+8 0x1.dac29p+8
event 1491 move 7 0x1.61p+8 0x1.dac29p+8
event 1492 move 7 0x1.7ap+8 0x1.dac29p+8
event 1493 move 7 0x1.93p+8 0x1.dac29p+8
event 1494 move 7 0x1.acp+8 0x1.dac29p+8
event 1495 move 7 0x1.bp+8 0x1.dac29p+8
event 1496 move 7 0x1.b8p+8 0x1.dac29p+8
event 1497 move 7 0x1.bp+8 0x1.dac29p+8
check 1500 1cffd399f67662c4
event 1501 move 7 0x1.a8p+8 0x1.dac29p+8
event 1503 move 7 0x1.ap+8 0x1.dac29p+8
event 1505 move 7 0x1.98p+8 0x1.dac29p+8
event 1508 move 7 0x1.9p+8 0x1.dac29p+8
event 1512 move 7 0x1.88p+8 0x1.dac29p+8
event 1530 move 7 0x1.8p+8 0x1.dac29p+8
event 1532 move 7 0x1.78p+8 0x1.dac29p+8
event 1534 move 7 0x1.7p+8 0x1.dac29p+8
event 1536 move 7 0x1.68p+8 0x1.dac29p+8
event 1539 move 7 0x1.6p+8 0x1.dac29p+8
event 1542 move 7 0x1.58p+8 0x1.dac29p+8
event 1546 move 7 0x1.5p+8 0x1.dac29p+8
event 1553 move 7 0x1.48p+8 0x1.dac29p+8
check 1560 c7cef48d14d6b643
event 1619 move 7 0x1.2fp+8 0x1.dac29p+8
event 1620 move 7 0x1.16p+8 0x1.dac29p+8
check 1620 f8e1875213f46995
event 1621 move 7 0x1.fap+7 0x1.dac29p+8
event 1622 move 7 0x1.fp+7 0x1.dac29p+8
check 1680 2ac7eb4bc34f5c58
event 1690 move 7 0x1.11p+8 0x1.dac29p+8
event 1691 move 7 0x1.2ap+8 0x1.dac29p+8
event 1692 move 7 0x1.43p+8 0x1.dac29p+8
event 1693 move 7 0x1.5cp+8 0x1.dac29p+8
event 1694 move 7 0x1.68p+8 0x1.dac29p+8
check 1740 225f84e16116a88d
event 1748 move 7 0x1.4fp+8 0x1.dac29p+8
event 1749 move 7 0x1.36p+8 0x1.dac29p+8
event 1750 move 7 0x1.3p+8 0x1.dac29p+8
event 1758 down 8 0x1.18p+6 0x1.18p+6
event 1759 up 8 0x1.18p+6 0x1.18p+6
event 1786 move 7 0x1.49p+8 0x1.dac29p+8
event 1787 move 7 0x1.62p+8 0x1.dac29p+8
event 1788 move 7 0x1.7bp+8 0x1.dac29p+8
event 1789 move 7 0x1.94p+8 0x1.dac29p+8
event 1790 move 7 0x1.adp+8 0x1.dac29p+8
event 1791 move 7 0x1.c6p+8 0x1.dac29p+8
event 1792 move 7 0x1.dfp+8 0x1.dac29p+8
event 1793 move 7 0x1.f8p+8 0x1.dac29p+8
event 1794 move 7 0x1.088p+9 0x1.dac29p+8
event 1795 move 7 0x1.15p+9 0x1.dac29p+8
event 1796 move 7 0x1.218p+9 0x1.dac29p+8
event 1797 move 7 0x1.2ep+9 0x1.dac29p+8
event 1798 move 7 0x1.3a8p+9 0x1.dac29p+8
event 1799 move 7 0x1.3cp+9 0x1.dac29p+8
check 1800 26af80c8b6d07736
event 1803 move 7 0x1.2f8p+9 0x1.dac29p+8
event 1804 move 7 0x1.23p+9 0x1.dac29p+8
event 1805 move 7 0x1.1cp+9 0x1.dac29p+8
event 1860 move 7 0x1.18p+9 0x1.dac29p+8
check 1860 0b32de45aeae1c09
event 1881 move 7 0x1.0b8p+9 0x1.dac29p+8
event 1882 move 7 0x1.fep+8 0x1.dac29p+8
event 1883 move 7 0x1.e5p+8 0x1.dac29p+8
event 1884 move 7 0x1.ccp+8 0x1.dac29p+8
event 1885 move 7 0x1.b3p+8 0x1.dac29p+8
event 1886 move 7 0x1.a8p+8 0x1.dac29p+8
check 1920 3c95b4cf0015c8fb
event 1931 move 7 0x1.8fp+8 0x1.dac29p+8
event 1932 move 7 0x1.76p+8 0x1.dac29p+8
event 1933 move 7 0x1.5dp+8 0x1.dac29p+8
event 1934 move 7 0x1.44p+8 0x1.dac29p+8
event 1935 move 7 0x1.2bp+8 0x1.dac29p+8
event 1936 move 7 0x1.12p+8 0x1.dac29p+8
event 1937 move 7 0x1.1p+8 0x1.dac29p+8
event 1939 move 7 0x1.08p+8 0x1.dac29p+8
event 1945 move 7 0x1.1p+8 0x1.dac29p+8
event 1962 move 7 0x1.29p+8 0x1.dac29p+8
event 1963 move 7 0x1.42p+8 0x1.dac29p+8
event 1964 move 7 0x1.5bp+8 0x1.dac29p+8
event 1965 move 7 0x1.74p+8 0x1.dac29p+8
event 1966 move 7 0x1.8dp+8 0x1.dac29p+8
event 1967 move 7 0x1.a6p+8 0x1.dac29p+8
event 1968 move 7 0x1.b8p+8 0x1.dac29p+8
event 1969 move 7 0x1.cp+8 0x1.dac29p+8
check 1980 2eba87b93a8a1966
event 1987 move 7 0x1.d9p+8 0x1.dac29p+8
event 1988 move 7 0x1.f2p+8 0x1.dac29p+8
event 1989 move 7 0x1.058p+9 0x1.dac29p+8
event 1990 move 7 0x1.04p+9 0x1.dac29p+8
event 1991 move 7 0x1p+9 0x1.dac29p+8
event 1992 move 7 0x1.fp+8 0x1.dac29p+8
event 1993 move 7 0x1.ep+8 0x1.dac29p+8
event 1994 move 7 0x1.d8p+8 0x1.dac29p+8
event 1995 move 7 0x1.dp+8 0x1.dac29p+8
event 1996 move 7 0x1.c8p+8 0x1.dac29p+8
event 1997 move 7 0x1.cp+8 0x1.dac29p+8
event 1998 move 7 0x1.b8p+8 0x1.dac29p+8
event 2001 move 7 0x1.bp+8 0x1.dac29p+8
event 2005 move 7 0x1.a8p+8 0x1.dac29p+8
check 2040 a0f6e345c8b4b32a
event 2091 down 8 0x1.18p+6 0x1.18p+6
event 2092 up 8 0x1.18p+6 0x1.18p+6
event 2097 move 7 0x1.ap+8 0x1.dac29p+8
check 2100 e3ee3c7e561b1e08
event 2111 move 7 0x1.87p+8 0x1.dac29p+8
event 2112 move 7 0x1.6ep+8 0x1.dac29p+8
event 2113 move 7 0x1.55p+8 0x1.dac29p+8
event 2114 move 7 0x1.3cp+8 0x1.dac29p+8
event 2115 move 7 0x1.23p+8 0x1.dac29p+8
event 2116 move 7 0x1.0ap+8 0x1.dac29p+8
event 2117 move 7 0x1.fp+7 0x1.dac29p+8
check 2160 28c9e31e9e064339
event 2177 move 7 0x1.11p+8 0x1.dac29p+8
event 2178 move 7 0x1.2ap+8 0x1.dac29p+8
event 2179 move 7 0x1.3p+8 0x1.dac29p+8
event 2185 move 7 0x1.28p+8 0x1.dac29p+8
event 2187 move 7 0x1.2p+8 0x1.dac29p+8
check 2220 e2ac24460e79f275
event 2225 move 7 0x1.28p+8 0x1.dac29p+8
event 2229 move 7 0x1.3p+8 0x1.dac29p+8
event 2234 move 7 0x1.48p+8 0x1.dac29p+8
event 2235 move 7 0x1.4p+8 0x1.dac29p+8
event 2236 move 7 0x1.38p+8 0x1.dac29p+8
event 2239 move 7 0x1.3p+8 0x1.dac29p+8
event 2242 move 7 0x1.28p+8 0x1.dac29p+8
event 2246 move 7 0x1.2p+8 0x1.dac29p+8
event 2256 move 7 0x1.39p+8 0x1.dac29p+8
event 2257 move 7 0x1.52p+8 0x1.dac29p+8
event 2258 move 7 0x1.6bp+8 0x1.dac29p+8
event 2259 move 7 0x1.84p+8 0x1.dac29p+8
event 2260 move 7 0x1.9dp+8 0x1.dac29p+8
event 2261 move 7 0x1.b6p+8 0x1.dac29p+8
event 2262 move 7 0x1.cfp+8 0x1.dac29p+8
event 2263 move 7 0x1.e8p+8 0x1.dac29p+8
event 2271 move 7 0x1.cfp+8 0x1.dac29p+8
event 2272 move 7 0x1.cp+8 0x1.dac29p+8
check 2280 5dd76f9309ede9c2
event 2285 move 7 0x1.b8p+8 0x1.dac29p+8
event 2286 move 7 0x1.bp+8 0x1.dac29p+8
event 2288 move 7 0x1.a8p+8 0x1.dac29p+8
event 2289 move 7 0x1.ap+8 0x1.dac29p+8
event 2291 move 7 0x1.98p+8 0x1.dac29p+8
event 2293 move 7 0x1.9p+8 0x1.dac29p+8
event 2295 move 7 0x1.88p+8 0x1.dac29p+8
event 2297 move 7 0x1.8p+8 0x1.dac29p+8
event 2301 move 7 0x1.78p+8 0x1.dac29p+8
event 2305 move 7 0x1.7p+8 0x1.dac29p+8
event 2311 move 7 0x1.68p+8 0x1.dac29p+8
event 2316 move 7 0x1.4fp+8 0x1.dac29p+8
event 2317 move 7 0x1.36p+8 0x1.dac29p+8
event 2318 move 7 0x1.3p+8 0x1.dac29p+8
event 2323 move 7 0x1.49p+8 0x1.dac29p+8
event 2324 move 7 0x1.62p+8 0x1.dac29p+8
event 2325 move 7 0x1.7bp+8 0x1.dac29p+8
event 2326 move 7 0x1.94p+8 0x1.dac29p+8
event 2327 move 7 0x1.adp+8 0x1.dac29p+8
event 2328 move 7 0x1.c6p+8 0x1.dac29p+8
event 2329 move 7 0x1.dfp+8 0x1.dac29p+8
event 2330 move 7 0x1.e8p+8 0x1.dac29p+8
check 2340 be362a1a95883f19
check 2400 0a6ccc4e1124a159
event 2401 move 7 0x1.cfp+8 0x1.dac29p+8
event 2402 move 7 0x1.b6p+8 0x1.dac29p+8
event 2403 move 7 0x1.9dp+8 0x1.dac29p+8
event 2404 move 7 0x1.84p+8 0x1.dac29p+8
event 2405 move 7 0x1.6bp+8 0x1.dac29p+8
event 2406 move 7 0x1.52p+8 0x1.dac29p+8
event 2407 move 7 0x1.39p+8 0x1.dac29p+8
event 2408 move 7 0x1.2p+8 0x1.dac29p+8
event 2409 move 7 0x1.18p+8 0x1.dac29p+8
event 2425 move 7 0x1.31p+8 0x1.dac29p+8
event 2426 move 7 0x1.4ap+8 0x1.dac29p+8
event 2427 move 7 0x1.63p+8 0x1.dac29p+8
event 2428 move 7 0x1.68p+8 0x1.dac29p+8
event 2438 move 7 0x1.7p+8 0x1.dac29p+8
check 2460 ec380b823d2d023b
event 2464 move 7 0x1.78p+8 0x1.dac29p+8
event 2469 move 7 0x1.91p+8 0x1.dac29p+8
event 2470 move 7 0x1.aap+8 0x1.dac29p+8
event 2471 move 7 0x1.c3p+8 0x1.dac29p+8
event 2472 move 7 0x1.bp+8 0x1.dac29p+8
event 2473 move 7 0x1.a8p+8 0x1.dac29p+8
event 2478 move 7 0x1.ap+8 0x1.dac29p+8
event 2480 move 7 0x1.98p+8 0x1.dac29p+8
event 2481 move 7 0x1.9p+8 0x1.dac29p+8
event 2484 move 7 0x1.88p+8 0x1.dac29p+8
event 2488 move 7 0x1.8p+8 0x1.dac29p+8
check 2520 e7309f953a07ae1d
event 2558 move 7 0x1.99p+8 0x1.dac29p+8
event 2559 move 7 0x1.b2p+8 0x1.dac29p+8
event 2560 move 7 0x1.cbp+8 0x1.dac29p+8
event 2561 move 7 0x1.e4p+8 0x1.dac29p+8
event 2562 move 7 0x1.fdp+8 0x1.dac29p+8
event 2563 move 7 0x1.0bp+9 0x1.dac29p+8
event 2564 move 7 0x1.178p+9 0x1.dac29p+8
event 2565 move 7 0x1.24p+9 0x1.dac29p+8
event 2566 move 7 0x1.308p+9 0x1.dac29p+8
event 2567 move 7 0x1.3cp+9 0x1.dac29p+8
event 2570 move 7 0x1.2f8p+9 0x1.dac29p+8
event 2571 move 7 0x1.24p+9 0x1.dac29p+8
check 2580 12a379901d4a80a1
event 2584 move 7 0x1.2p+9 0x1.dac29p+8
event 2585 move 7 0x1.18p+9 0x1.dac29p+8
event 2586 move 7 0x1.14p+9 0x1.dac29p+8
event 2587 move 7 0x1.1p+9 0x1.dac29p+8
event 2588 move 7 0x1.0cp+9 0x1.dac29p+8
event 2589 move 7 0x1.08p+9 0x1.dac29p+8
event 2591 move 7 0x1.04p+9 0x1.dac29p+8
event 2592 move 7 0x1p+9 0x1.dac29p+8
event 2594 move 7 0x1.f8p+8 0x1.dac29p+8
event 2596 move 7 0x1.fp+8 0x1.dac29p+8
event 2598 move 7 0x1.e8p+8 0x1.dac29p+8
event 2599 move 7 0x1.cfp+8 0x1.dac29p+8
event 2600 move 7 0x1.b6p+8 0x1.dac29p+8
event 2601 move 7 0x1.9dp+8 0x1.dac29p+8
event 2602 move 7 0x1.9p+8 0x1.dac29p+8
event 2621 move 7 0x1.a9p+8 0x1.dac29p+8
event 2622 move 7 0x1.c2p+8 0x1.dac29p+8
event 2623 move 7 0x1.dp+8 0x1.dac29p+8
event 2624 move 7 0x1.d8p+8 0x1.dac29p+8
event 2625 move 7 0x1.ep+8 0x1.dac29p+8
event 2627 move 7 0x1.e8p+8 0x1.dac29p+8
event 2631 move 7 0x1.fp+8 0x1.dac29p+8
event 2638 move 7 0x1.d7p+8 0x1.dac29p+8
event 2639 move 7 0x1.bep+8 0x1.dac29p+8
event 2640 move 7 0x1.a5p+8 0x1.dac29p+8
check 2640 d91acda056e0c375
event 2641 move 7 0x1.8cp+8 0x1.dac29p+8
event 2642 move 7 0x1.73p+8 0x1.dac29p+8
event 2643 move 7 0x1.5ap+8 0x1.dac29p+8
event 2644 move 7 0x1.41p+8 0x1.dac29p+8
event 2645 move 7 0x1.28p+8 0x1.dac29p+8
event 2646 move 7 0x1.0fp+8 0x1.dac29p+8
event 2647 move 7 0x1.08p+8 0x1.dac29p+8
event 2688 move 7 0x1.dep+7 0x1.dac29p+8
event 2689 move 7 0x1.acp+7 0x1.dac29p+8
event 2690 move 7 0x1.7ap+7 0x1.dac29p+8
event 2691 move 7 0x1.6p+7 0x1.dac29p+8
event 2698 move 7 0x1.5p+7 0x1.dac29p+8
check 2700 8d0cadda6102a77b
event 2717 move 7 0x1.82p+7 0x1.dac29p+8
event 2718 move 7 0x1.b4p+7 0x1.dac29p+8
event 2719 move 7 0x1.e6p+7 0x1.dac29p+8
event 2720 move 7 0x1.0cp+8 0x1.dac29p+8
event 2721 move 7 0x1.25p+8 0x1.dac29p+8
event 2722 move 7 0x1.3ep+8 0x1.dac29p+8
event 2723 move 7 0x1.57p+8 0x1.dac29p+8
event 2724 move 7 0x1.7p+8 0x1.dac29p+8
event 2725 move 7 0x1.89p+8 0x1.dac29p+8
event 2726 move 7 0x1.98p+8 0x1.dac29p+8
event 2730 move 7 0x1.9p+8 0x1.dac29p+8
event 2753 move 7 0x1.88p+8 0x1.dac29p+8
event 2754 move 7 0x1.78p+8 0x1.dac29p+8
event 2755 move 7 0x1.68p+8 0x1.dac29p+8
event 2758 move 7 0x1.6p+8 0x1.dac29p+8
event 2759 move 7 0x1.58p+8 0x1.dac29p+8
event 2760 move 7 0x1.3fp+8 0x1.dac29p+8
check 2760 36182bbbabf0b280
event 2761 move 7 0x1.38p+8 0x1.dac29p+8
event 2762 move 7 0x1.3p+8 0x1.dac29p+8
event 2763 move 7 0x1.28p+8 0x1.dac29p+8
event 2766 move 7 0x1.2p+8 0x1.dac29p+8
event 2769 move 7 0x1.18p+8 0x1.dac29p+8
event 2780 move 7 0x1.31p+8 0x1.dac29p+8
event 2781 move 7 0x1.4ap+8 0x1.dac29p+8
event 2782 move 7 0x1.63p+8 0x1.dac29p+8
event 2783 move 7 0x1.7cp+8 0x1.dac29p+8
event 2784 move 7 0x1.78p+8 0x1.dac29p+8
event 2787 move 7 0x1.7p+8 0x1.dac29p+8
event 2788 move 7 0x1.68p+8 0x1.dac29p+8
event 2789 move 7 0x1.6p+8 0x1.dac29p+8
event 2790 move 7 0x1.58p+8 0x1.dac29p+8
event 2791 move 7 0x1.5p+8 0x1.dac29p+8
event 2792 move 7 0x1.48p+8 0x1.dac29p+8
event 2793 move 7 0x1.4p+8 0x1.dac29p+8
event 2795 move 7 0x1.38p+8 0x1.dac29p+8
event 2797 move 7 0x1.3p+8 0x1.dac29p+8
event 2798 move 7 0x1.28p+8 0x1.dac29p+8
event 2802 move 7 0x1.2p+8 0x1.dac29p+8
event 2807 move 7 0x1.18p+8 0x1.dac29p+8
check 2820 42af93d1f41602b3
check 2880 8584965be1fe9e0d
event 2883 move 7 0x1.31p+8 0x1.dac29p+8
event 2884 move 7 0x1.4ap+8 0x1.dac29p+8
event 2885 move 7 0x1.58p+8 0x1.dac29p+8
check 2940 1ee9412e57947a92
event 2984 move 7 0x1.71p+8 0x1.dac29p+8
event 2985 move 7 0x1.8ap+8 0x1.dac29p+8
event 2986 move 7 0x1.a3p+8 0x1.dac29p+8
event 2987 move 7 0x1.bcp+8 0x1.dac29p+8
event 2988 move 7 0x1.d5p+8 0x1.dac29p+8
event 2989 move 7 0x1.eep+8 0x1.dac29p+8
event 2990 move 7 0x1.038p+9 0x1.dac29p+8
event 2991 move 7 0x1.08p+9 0x1.dac29p+8
check 3000 00065b2be4b0ce4c
event 3041 move 7 0x1.04p+9 0x1.dac29p+8
event 3042 move 7 0x1p+9 0x1.dac29p+8
event 3043 move 7 0x1.f8p+8 0x1.dac29p+8
event 3044 move 7 0x1.fp+8 0x1.dac29p+8
event 3046 move 7 0x1.e8p+8 0x1.dac29p+8
event 3048 move 7 0x1.ep+8 0x1.dac29p+8
event 3050 move 7 0x1.d8p+8 0x1.dac29p+8
event 3050 down 8 0x1.18p+6 0x1.18p+6
event 3051 up 8 0x1.18p+6 0x1.18p+6
event 3052 move 7 0x1.dp+8 0x1.dac29p+8
event 3055 move 7 0x1.c8p+8 0x1.dac29p+8
check 3060 6158111b399a155e
event 3065 move 7 0x1.b8p+8 0x1.dac29p+8
event 3070 move 7 0x1.bp+8 0x1.dac29p+8
event 3107 move 7 0x1.97p+8 0x1.dac29p+8
event 3108 move 7 0x1.7ep+8 0x1.dac29p+8
event 3109 move 7 0x1.65p+8 0x1.dac29p+8
event 3110 move 7 0x1.4cp+8 0x1.dac29p+8
event 3111 move 7 0x1.38p+8 0x1.dac29p+8
event 3114 move 7 0x1.3p+8 0x1.dac29p+8
check 3120 9350313c52a5c88c
event 3122 move 7 0x1.38p+8 0x1.dac29p+8
check 3180 4f44924b7be8413c
event 3189 move 7 0x1.3p+8 0x1.dac29p+8
event 3202 move 7 0x1.49p+8 0x1.dac29p+8
event 3203 move 7 0x1.62p+8 0x1.dac29p+8
event 3204 move 7 0x1.7bp+8 0x1.dac29p+8
event 3205 move 7 0x1.94p+8 0x1.dac29p+8
event 3206 move 7 0x1.adp+8 0x1.dac29p+8
event 3207 move 7 0x1.c6p+8 0x1.dac29p+8
event 3208 move 7 0x1.dfp+8 0x1.dac29p+8
event 3209 move 7 0x1.ep+8 0x1.dac29p+8
event 3213 move 7 0x1.d8p+8 0x1.dac29p+8
event 3214 move 7 0x1.dp+8 0x1.dac29p+8
event 3216 move 7 0x1.c8p+8 0x1.dac29p+8
event 3218 move 7 0x1.cp+8 0x1.dac29p+8
event 3221 move 7 0x1.b8p+8 0x1.dac29p+8
event 3224 move 7 0x1.bp+8 0x1.dac29p+8
event 3230 move 7 0x1.a8p+8 0x1.dac29p+8
check 3240 6a7358f7eefde251
event 3290 move 7 0x1.8fp+8 0x1.dac29p+8
event 3291 move 7 0x1.76p+8 0x1.dac29p+8
event 3292 move 7 0x1.5dp+8 0x1.dac29p+8
event 3293 move 7 0x1.44p+8 0x1.dac29p+8
event 3294 move 7 0x1.2bp+8 0x1.dac29p+8
event 3295 move 7 0x1.12p+8 0x1.dac29p+8
event 3296 move 7 0x1.18p+8 0x1.dac29p+8
event 3297 move 7 0x1.2p+8 0x1.dac29p+8
event 3298 move 7 0x1.28p+8 0x1.dac29p+8
event 3300 move 7 0x1.3p+8 0x1.dac29p+8
check 3300 153f48e0281b1733
event 3302 move 7 0x1.38p+8 0x1.dac29p+8
event 3304 move 7 0x1.4p+8 0x1.dac29p+8
event 3307 move 7 0x1.48p+8 0x1.dac29p+8
event 3311 move 7 0x1.5p+8 0x1.dac29p+8
event 3317 move 7 0x1.58p+8 0x1.dac29p+8
event 3343 move 7 0x1.6p+8 0x1.dac29p+8
event 3344 move 7 0x1.68p+8 0x1.dac29p+8
event 3345 move 7 0x1.81p+8 0x1.dac29p+8
event 3346 move 7 0x1.9ap+8 0x1.dac29p+8
event 3347 move 7 0x1.b3p+8 0x1.dac29p+8
event 3348 move 7 0x1.ccp+8 0x1.dac29p+8
event 3349 move 7 0x1.d8p+8 0x1.dac29p+8
event 3350 move 7 0x1.ep+8 0x1.dac29p+8
event 3351 move 7 0x1.e8p+8 0x1.dac29p+8
event 3352 move 7 0x1.fp+8 0x1.dac29p+8
event 3354 move 7 0x1.f8p+8 0x1.dac29p+8
event 3355 move 7 0x1p+9 0x1.dac29p+8
event 3357 move 7 0x1.04p+9 0x1.dac29p+8
event 3359 move 7 0x1.08p+9 0x1.dac29p+8
check 3360 9c1f685f87e03545
event 3363 move 7 0x1.04p+9 0x1.dac29p+8
event 3371 move 7 0x1p+9 0x1.dac29p+8
event 3373 move 7 0x1.e7p+8 0x1.dac29p+8
event 3374 move 7 0x1.cep+8 0x1.dac29p+8
event 3375 move 7 0x1.b5p+8 0x1.dac29p+8
event 3376 move 7 0x1.a8p+8 0x1.dac29p+8
event 3383 move 7 0x1.ap+8 0x1.dac29p+8
event 3384 move 7 0x1.a8p+8 0x1.dac29p+8
event 3397 move 7 0x1.bp+8 0x1.dac29p+8
event 3401 move 7 0x1.a8p+8 0x1.dac29p+8
event 3402 move 7 0x1.8fp+8 0x1.dac29p+8
event 3403 move 7 0x1.76p+8 0x1.dac29p+8
event 3404 move 7 0x1.5dp+8 0x1.dac29p+8
event 3405 move 7 0x1.44p+8 0x1.dac29p+8
event 3406 move 7 0x1.2bp+8 0x1.dac29p+8
event 3407 move 7 0x1.12p+8 0x1.dac29p+8
event 3408 move 7 0x1.08p+8 0x1.dac29p+8
event 3409 move 7 0x1p+8 0x1.dac29p+8
check 3420 2973734d61569ac1
event 3429 move 7 0x1.08p+8 0x1.dac29p+8
event 3431 move 7 0x1.21p+8 0x1.dac29p+8
event 3432 move 7 0x1.3ap+8 0x1.dac29p+8
event 3433 move 7 0x1.48p+8 0x1.dac29p+8
event 3435 move 7 0x1.58p+8 0x1.dac29p+8
event 3436 move 7 0x1.6p+8 0x1.dac29p+8
event 3437 move 7 0x1.79p+8 0x1.dac29p+8
event 3438 move 7 0x1.92p+8 0x1.dac29p+8
event 3439 move 7 0x1.abp+8 0x1.dac29p+8
event 3440 move 7 0x1.b8p+8 0x1.dac29p+8
event 3441 move 7 0x1.bp+8 0x1.dac29p+8
event 3442 move 7 0x1.ap+8 0x1.dac29p+8
event 3443 move 7 0x1.98p+8 0x1.dac29p+8
event 3444 move 7 0x1.ap+8 0x1.dac29p+8
event 3445 move 7 0x1.a8p+8 0x1.dac29p+8
event 3447 move 7 0x1.8fp+8 0x1.dac29p+8
event 3448 move 7 0x1.76p+8 0x1.dac29p+8
event 3449 move 7 0x1.6p+8 0x1.dac29p+8
event 3452 move 7 0x1.58p+8 0x1.dac29p+8
event 3453 move 7 0x1.5p+8 0x1.dac29p+8
event 3462 move 7 0x1.58p+8 0x1.dac29p+8
event 3468 move 7 0x1.6p+8 0x1.dac29p+8
event 3469 move 7 0x1.58p+8 0x1.dac29p+8
event 3470 move 7 0x1.5p+8 0x1.dac29p+8
event 3472 move 7 0x1.48p+8 0x1.dac29p+8
event 3477 move 7 0x1.5p+8 0x1.dac29p+8
check 3480 835f81a91ac9aa7b
event 3490 move 7 0x1.69p+8 0x1.dac29p+8
event 3491 move 7 0x1.82p+8 0x1.dac29p+8
event 3492 move 7 0x1.9bp+8 0x1.dac29p+8
event 3493 move 7 0x1.b4p+8 0x1.dac29p+8
event 3494 move 7 0x1.cp+8 0x1.dac29p+8
event 3504 move 7 0x1.b8p+8 0x1.dac29p+8
event 3505 move 7 0x1.bp+8 0x1.dac29p+8
event 3508 move 7 0x1.b8p+8 0x1.dac29p+8
event 3510 move 7 0x1.cp+8 0x1.dac29p+8
event 3512 move 7 0x1.c8p+8 0x1.dac29p+8
event 3515 move 7 0x1.dp+8 0x1.dac29p+8
event 3519 move 7 0x1.d8p+8 0x1.dac29p+8
event 3525 move 7 0x1.ep+8 0x1.dac29p+8
event 3526 move 7 0x1.c7p+8 0x1.dac29p+8
event 3527 move 7 0x1.aep+8 0x1.dac29p+8
event 3528 move 7 0x1.a8p+8 0x1.dac29p+8
event 3529 move 7 0x1.ap+8 0x1.dac29p+8
event 3531 move 7 0x1.a8p+8 0x1.dac29p+8
event 3537 move 7 0x1.bp+8 0x1.dac29p+8
check 3540 0d39d85dde6391e4
event 3545 move 7 0x1.b8p+8 0x1.dac29p+8
event 3546 move 7 0x1.d1p+8 0x1.dac29p+8
event 3547 move 7 0x1.eap+8 0x1.dac29p+8
event 3548 move 7 0x1.fp+8 0x1.dac29p+8
event 3550 move 7 0x1.f8p+8 0x1.dac29p+8
event 3551 move 7 0x1.dfp+8 0x1.dac29p+8
event 3552 move 7 0x1.c6p+8 0x1.dac29p+8
event 3553 move 7 0x1.adp+8 0x1.dac29p+8
event 3554 move 7 0x1.94p+8 0x1.dac29p+8
event 3555 move 7 0x1.7bp+8 0x1.dac29p+8
event 3556 move 7 0x1.62p+8 0x1.dac29p+8
event 3557 move 7 0x1.49p+8 0x1.dac29p+8
event 3558 move 7 0x1.3p+8 0x1.dac29p+8
event 3559 move 7 0x1.28p+8 0x1.dac29p+8
event 3560 move 7 0x1.38p+8 0x1.dac29p+8
event 3562 move 7 0x1.3p+8 0x1.dac29p+8
event 3563 move 7 0x1.28p+8 0x1.dac29p+8
event 3565 move 7 0x1.2p+8 0x1.dac29p+8
event 3567 move 7 0x1.39p+8 0x1.dac29p+8
event 3568 move 7 0x1.5p+8 0x1.dac29p+8
event 3572 move 7 0x1.48p+8 0x1.dac29p+8
event 3573 move 7 0x1.5p+8 0x1.dac29p+8
event 3574 move 7 0x1.58p+8 0x1.dac29p+8
event 3575 move 7 0x1.6p+8 0x1.dac29p+8
event 3576 move 7 0x1.68p+8 0x1.dac29p+8
event 3586 move 7 0x1.7p+8 0x1.dac29p+8
event 3591 move 7 0x1.78p+8 0x1.dac29p+8
event 3592 move 7 0x1.8p+8 0x1.dac29p+8
event 3593 move 7 0x1.88p+8 0x1.dac29p+8
event 3594 move 7 0x1.9p+8 0x1.dac29p+8
check 3600 9e23dfce64569af2
event 3603 move 7 0x1.88p+8 0x1.dac29p+8
event 3608 move 7 0x1.6fp+8 0x1.dac29p+8
event 3609 move 7 0x1.56p+8 0x1.dac29p+8
event 3610 move 7 0x1.3dp+8 0x1.dac29p+8
event 3611 move 7 0x1.24p+8 0x1.dac29p+8
event 3612 move 7 0x1.0bp+8 0x1.dac29p+8
event 3613 move 7 0x1.e4p+7 0x1.dac29p+8
event 3614 move 7 0x1.b2p+7 0x1.dac29p+8
event 3615 move 7 0x1.bp+7 0x1.dac29p+8
event 3616 move 7 0x1.ap+7 0x1.dac29p+8
event 3620 move 7 0x1.9p+7 0x1.dac29p+8
event 3627 move 7 0x1.c2p+7 0x1.dac29p+8
event 3628 move 7 0x1.f4p+7 0x1.dac29p+8
event 3629 move 7 0x1p+8 0x1.dac29p+8
event 3631 move 7 0x1.08p+8 0x1.dac29p+8
event 3634 move 7 0x1.1p+8 0x1.dac29p+8
event 3636 move 7 0x1.29p+8 0x1.dac29p+8
event 3637 move 7 0x1.42p+8 0x1.dac29p+8
event 3638 move 7 0x1.5bp+8 0x1.dac29p+8
event 3639 move 7 0x1.74p+8 0x1.dac29p+8
event 3640 move 7 0x1.8dp+8 0x1.dac29p+8
event 3641 move 7 0x1.a6p+8 0x1.dac29p+8
event 3642 move 7 0x1.bfp+8 0x1.dac29p+8
event 3643 move 7 0x1.dp+8 0x1.dac29p+8
event 3653 move 7 0x1.c8p+8 0x1.dac29p+8
check 3660 ad1b6e01a7b134c8
event 3667 move 7 0x1.bp+8 0x1.dac29p+8
event 3676 move 7 0x1.a8p+8 0x1.dac29p+8
event 3681 move 7 0x1.ap+8 0x1.dac29p+8
event 3690 move 7 0x1.a8p+8 0x1.dac29p+8
event 3693 move 7 0x1.ap+8 0x1.dac29p+8
event 3696 move 7 0x1.87p+8 0x1.dac29p+8
event 3697 move 7 0x1.6ep+8 0x1.dac29p+8
event 3698 move 7 0x1.55p+8 0x1.dac29p+8
event 3699 move 7 0x1.3cp+8 0x1.dac29p+8
event 3700 move 7 0x1.28p+8 0x1.dac29p+8
event 3703 move 7 0x1.3p+8 0x1.dac29p+8
event 3705 move 7 0x1.28p+8 0x1.dac29p+8
event 3706 move 7 0x1.3p+8 0x1.dac29p+8
event 3707 move 7 0x1.49p+8 0x1.dac29p+8
event 3708 move 7 0x1.62p+8 0x1.dac29p+8
event 3709 move 7 0x1.7bp+8 0x1.dac29p+8
event 3710 move 7 0x1.94p+8 0x1.dac29p+8
event 3711 move 7 0x1.7bp+8 0x1.dac29p+8
event 3712 move 7 0x1.7p+8 0x1.dac29p+8
event 3713 move 7 0x1.57p+8 0x1.dac29p+8
event 3714 move 7 0x1.3ep+8 0x1.dac29p+8
event 3715 move 7 0x1.38p+8 0x1.dac29p+8
event 3718 move 7 0x1.3p+8 0x1.dac29p+8
event 3719 move 7 0x1.28p+8 0x1.dac29p+8
event 3720 move 7 0x1.2p+8 0x1.dac29p+8
check 3720 310e05da61e5c834
event 3722 move 7 0x1.18p+8 0x1.dac29p+8
event 3723 move 7 0x1.1p+8 0x1.dac29p+8
event 3725 move 7 0x1.08p+8 0x1.dac29p+8
event 3727 move 7 0x1p+8 0x1.dac29p+8
event 3730 move 7 0x1.fp+7 0x1.dac29p+8
event 3733 move 7 0x1.11p+8 0x1.dac29p+8
event 3734 move 7 0x1.2ap+8 0x1.dac29p+8
event 3735 move 7 0x1.38p+8 0x1.dac29p+8
event 3738 move 7 0x1.4p+8 0x1.dac29p+8
event 3739 move 7 0x1.48p+8 0x1.dac29p+8
event 3743 move 7 0x1.4p+8 0x1.dac29p+8
event 3744 move 7 0x1.38p+8 0x1.dac29p+8
event 3757 move 7 0x1.4p+8 0x1.dac29p+8
event 3761 move 7 0x1.48p+8 0x1.dac29p+8
event 3766 move 7 0x1.5p+8 0x1.dac29p+8
event 3767 move 7 0x1.58p+8 0x1.dac29p+8
event 3768 move 7 0x1.6p+8 0x1.dac29p+8
event 3770 move 7 0x1.68p+8 0x1.dac29p+8
event 3772 move 7 0x1.7p+8 0x1.dac29p+8
event 3776 move 7 0x1.57p+8 0x1.dac29p+8
event 3777 move 7 0x1.58p+8 0x1.dac29p+8
event 3779 move 7 0x1.5p+8 0x1.dac29p+8
event 3780 move 7 0x1.38p+8 0x1.dac29p+8
check 3780 56ad5b0bfe08aea4
event 3782 move 7 0x1.3p+8 0x1.dac29p+8
event 3789 move 7 0x1.28p+8 0x1.dac29p+8
event 3791 move 7 0x1.41p+8 0x1.dac29p+8
event 3792 move 7 0x1.5ap+8 0x1.dac29p+8
event 3793 move 7 0x1.73p+8 0x1.dac29p+8
event 3794 move 7 0x1.8cp+8 0x1.dac29p+8
event 3795 move 7 0x1.a5p+8 0x1.dac29p+8
event 3796 move 7 0x1.bep+8 0x1.dac29p+8
event 3797 move 7 0x1.cp+8 0x1.dac29p+8
event 3801 move 7 0x1.c8p+8 0x1.dac29p+8
event 3807 move 7 0x1.cp+8 0x1.dac29p+8
event 3808 move 7 0x1.c8p+8 0x1.dac29p+8
event 3810 move 7 0x1.dp+8 0x1.dac29p+8
event 3816 move 7 0x1.c8p+8 0x1.dac29p+8
event 3824 move 7 0x1.cp+8 0x1.dac29p+8
event 3825 move 7 0x1.b8p+8 0x1.dac29p+8
event 3826 move 7 0x1.cp+8 0x1.dac29p+8
event 3828 move 7 0x1.b8p+8 0x1.dac29p+8
event 3834 move 7 0x1.bp+8 0x1.dac29p+8
event 3837 move 7 0x1.b8p+8 0x1.dac29p+8
check 3840 4993f0ebc386a09f
event 3843 move 7 0x1.cp+8 0x1.dac29p+8
event 3844 move 7 0x1.b8p+8 0x1.dac29p+8
event 3845 move 7 0x1.cp+8 0x1.dac29p+8
event 3846 move 7 0x1.c8p+8 0x1.dac29p+8
event 3850 move 7 0x1.dp+8 0x1.dac29p+8
event 3854 move 7 0x1.c8p+8 0x1.dac29p+8
event 3855 move 7 0x1.cp+8 0x1.dac29p+8
event 3859 move 7 0x1.c8p+8 0x1.dac29p+8
event 3860 move 7 0x1.dp+8 0x1.dac29p+8
event 3861 move 7 0x1.d8p+8 0x1.dac29p+8
event 3864 move 7 0x1.cp+8 0x1.dac29p+8
event 3865 move 7 0x1.c8p+8 0x1.dac29p+8
event 3870 move 7 0x1.dp+8 0x1.dac29p+8
event 3872 move 7 0x1.d8p+8 0x1.dac29p+8
event 3874 move 7 0x1.ep+8 0x1.dac29p+8
event 3878 move 7 0x1.e8p+8 0x1.dac29p+8
event 3882 move 7 0x1.fp+8 0x1.dac29p+8
event 3890 move 7 0x1.e8p+8 0x1.dac29p+8
event 3892 move 7 0x1.fp+8 0x1.dac29p+8
event 3893 move 7 0x1.f8p+8 0x1.dac29p+8
event 3897 move 7 0x1.dfp+8 0x1.dac29p+8
event 3898 move 7 0x1.c6p+8 0x1.dac29p+8
event 3899 move 7 0x1.cp+8 0x1.dac29p+8
check 3900 1b6976b01acc9a26
event 3902 move 7 0x1.b8p+8 0x1.dac29p+8
event 3905 move 7 0x1.cp+8 0x1.dac29p+8
event 3910 move 7 0x1.a7p+8 0x1.dac29p+8
event 3911 move 7 0x1.a8p+8 0x1.dac29p+8
event 3914 move 7 0x1.ap+8 0x1.dac29p+8
event 3916 move 7 0x1.a8p+8 0x1.dac29p+8
event 3917 move 7 0x1.ap+8 0x1.dac29p+8
event 3928 move 7 0x1.b9p+8 0x1.dac29p+8
event 3929 move 7 0x1.d2p+8 0x1.dac29p+8
event 3930 move 7 0x1.d8p+8 0x1.dac29p+8
event 3939 move 7 0x1.ep+8 0x1.dac29p+8
event 3942 move 7 0x1.e8p+8 0x1.dac29p+8
event 3945 move 7 0x1.fp+8 0x1.dac29p+8
check 3960 56c42487b4ece0a6
check 4020 f2ed498732e7571a
check 4080 8d50f889df92bbf1
check 4140 e413fbf5fb6879e9
check 4200 f3522b8126c31730
end 4200
