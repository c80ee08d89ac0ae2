vantaflux-tape 1
program 0.1.0
seed 6
clock 6.000
window 768 1136
lang en
round 0
saved is_first_died=false
check 60 654cc746e7b66243
check 120 e7cb7175bc08ff65
check 180 daf724d712c88d4f
check 240 f96961aedc0e7dbd
event 242 down 7 0x1.8p+8 0x1.1cp+9
event 242 move 7 0x1.8p+8 0x1.0f8p+9
event 243 move 7 0x1.8p+8 0x1.03p+9
event 244 move 7 0x1.8p+8 0x1.edp+8
event 245 move 7 0x1.8p+8 0x1.dac29p+8
check 300 7cedbba806819763
check 360 5af324419a7b23be
check 420 eed14ac204515039
event 435 down 8 0x1.18p+6 0x1.18p+6
event 436 up 8 0x1.18p+6 0x1.18p+6
check 480 a3585b3362c3be19
event 500 move 7 0x1.67p+8 0x1.dac29p+8
event 501 move 7 0x1.4ep+8 0x1.dac29p+8
event 502 move 7 0x1.35p+8 0x1.dac29p+8
event 503 move 7 0x1.1cp+8 0x1.dac29p+8
event 504 move 7 0x1.03p+8 0x1.dac29p+8
event 505 move 7 0x1.ep+7 0x1.dac29p+8
check 540 b0f2f2a05af0cb23
event 579 move 7 0x1.09p+8 0x1.dac29p+8
event 580 move 7 0x1.22p+8 0x1.dac29p+8
event 581 move 7 0x1.3bp+8 0x1.dac29p+8
event 582 move 7 0x1.54p+8 0x1.dac29p+8
event 583 move 7 0x1.6dp+8 0x1.dac29p+8
event 584 move 7 0x1.86p+8 0x1.dac29p+8
event 585 move 7 0x1.9fp+8 0x1.dac29p+8
event 586 move 7 0x1.b8p+8 0x1.dac29p+8
event 587 move 7 0x1.dp+8 0x1.dac29p+8
check 600 c4919bbe48fe5e68
check 660 ff2f2f9ae1bd2967
event 665 move 7 0x1.c8p+8 0x1.dac29p+8
event 667 move 7 0x1.cp+8 0x1.dac29p+8
event 670 move 7 0x1.b8p+8 0x1.dac29p+8
event 674 move 7 0x1.bp+8 0x1.dac29p+8
event 676 move 7 0x1.97p+8 0x1.dac29p+8
event 677 move 7 0x1.7ep+8 0x1.dac29p+8
event 678 move 7 0x1.78p+8 0x1.dac29p+8
event 684 move 7 0x1.7p+8 0x1.dac29p+8
event 685 move 7 0x1.68p+8 0x1.dac29p+8
event 686 move 7 0x1.6p+8 0x1.dac29p+8
event 688 move 7 0x1.58p+8 0x1.dac29p+8
event 690 move 7 0x1.6p+8 0x1.dac29p+8
event 693 move 7 0x1.68p+8 0x1.dac29p+8
event 694 move 7 0x1.7p+8 0x1.dac29p+8
event 697 move 7 0x1.78p+8 0x1.dac29p+8
event 703 move 7 0x1.8p+8 0x1.dac29p+8
event 705 move 7 0x1.88p+8 0x1.dac29p+8
event 706 move 7 0x1.9p+8 0x1.dac29p+8
event 709 move 7 0x1.77p+8 0x1.dac29p+8
event 710 move 7 0x1.5ep+8 0x1.dac29p+8
event 711 move 7 0x1.45p+8 0x1.dac29p+8
event 712 move 7 0x1.2cp+8 0x1.dac29p+8
event 713 move 7 0x1.13p+8 0x1.dac29p+8
event 714 move 7 0x1p+8 0x1.dac29p+8
check 720 af77a2d3a8392428
event 773 down 8 0x1.18p+6 0x1.18p+6
event 774 up 8 0x1.18p+6 0x1.18p+6
event 774 move 7 0x1.19p+8 0x1.dac29p+8
event 775 move 7 0x1.32p+8 0x1.dac29p+8
event 776 move 7 0x1.4bp+8 0x1.dac29p+8
event 777 move 7 0x1.64p+8 0x1.dac29p+8
event 778 move 7 0x1.7dp+8 0x1.dac29p+8
event 779 move 7 0x1.96p+8 0x1.dac29p+8
event 780 move 7 0x1.afp+8 0x1.dac29p+8
check 780 cba1692313e9db0e
event 781 move 7 0x1.c8p+8 0x1.dac29p+8
event 782 move 7 0x1.e1p+8 0x1.dac29p+8
event 783 move 7 0x1.fap+8 0x1.dac29p+8
event 784 move 7 0x1.098p+9 0x1.dac29p+8
event 785 move 7 0x1.16p+9 0x1.dac29p+8
event 786 move 7 0x1.228p+9 0x1.dac29p+8
event 787 move 7 0x1.2fp+9 0x1.dac29p+8
event 788 move 7 0x1.34p+9 0x1.dac29p+8
event 820 move 7 0x1.278p+9 0x1.dac29p+8
event 821 move 7 0x1.1bp+9 0x1.dac29p+8
event 822 move 7 0x1.0e8p+9 0x1.dac29p+8
event 823 move 7 0x1.02p+9 0x1.dac29p+8
event 824 move 7 0x1.ebp+8 0x1.dac29p+8
event 825 move 7 0x1.d2p+8 0x1.dac29p+8
event 826 move 7 0x1.b9p+8 0x1.dac29p+8
event 827 move 7 0x1.ap+8 0x1.dac29p+8
event 828 move 7 0x1.87p+8 0x1.dac29p+8
event 829 move 7 0x1.7p+8 0x1.dac29p+8
event 830 move 7 0x1.68p+8 0x1.dac29p+8
event 831 move 7 0x1.6p+8 0x1.dac29p+8
event 832 move 7 0x1.58p+8 0x1.dac29p+8
event 834 move 7 0x1.5p+8 0x1.dac29p+8
event 835 move 7 0x1.48p+8 0x1.dac29p+8
event 837 move 7 0x1.4p+8 0x1.dac29p+8
event 839 move 7 0x1.38p+8 0x1.dac29p+8
check 840 e10660e1bb0f771e
event 842 move 7 0x1.3p+8 0x1.dac29p+8
event 846 move 7 0x1.28p+8 0x1.dac29p+8
event 851 move 7 0x1.2p+8 0x1.dac29p+8
event 858 move 7 0x1.08p+8 0x1.dac29p+8
event 862 move 7 0x1.21p+8 0x1.dac29p+8
event 863 move 7 0x1.3ap+8 0x1.dac29p+8
event 864 move 7 0x1.53p+8 0x1.dac29p+8
event 865 move 7 0x1.58p+8 0x1.dac29p+8
event 871 move 7 0x1.6p+8 0x1.dac29p+8
check 900 207a675b92ff8d93
event 921 move 7 0x1.68p+8 0x1.dac29p+8
event 923 move 7 0x1.7p+8 0x1.dac29p+8
event 925 move 7 0x1.78p+8 0x1.dac29p+8
event 928 move 7 0x1.8p+8 0x1.dac29p+8
event 931 move 7 0x1.88p+8 0x1.dac29p+8
event 935 move 7 0x1.9p+8 0x1.dac29p+8
event 940 move 7 0x1.98p+8 0x1.dac29p+8
event 950 move 7 0x1.ap+8 0x1.dac29p+8
check 960 dc5a37d46016162a
event 1006 move 7 0x1.87p+8 0x1.dac29p+8
event 1007 move 7 0x1.8p+8 0x1.dac29p+8
event 1010 move 7 0x1.78p+8 0x1.dac29p+8
check 1020 e3d2e36ad4853cef
event 1035 move 7 0x1.8p+8 0x1.dac29p+8
event 1036 move 7 0x1.88p+8 0x1.dac29p+8
event 1037 move 7 0x1.9p+8 0x1.dac29p+8
event 1038 move 7 0x1.98p+8 0x1.dac29p+8
event 1040 move 7 0x1.ap+8 0x1.dac29p+8
event 1041 move 7 0x1.a8p+8 0x1.dac29p+8
event 1043 move 7 0x1.bp+8 0x1.dac29p+8
event 1045 move 7 0x1.b8p+8 0x1.dac29p+8
event 1047 move 7 0x1.cp+8 0x1.dac29p+8
event 1049 move 7 0x1.c8p+8 0x1.dac29p+8
event 1052 move 7 0x1.dp+8 0x1.dac29p+8
event 1055 move 7 0x1.d8p+8 0x1.dac29p+8
event 1059 move 7 0x1.ep+8 0x1.dac29p+8
event 1064 move 7 0x1.e8p+8 0x1.dac29p+8
event 1073 move 7 0x1.fp+8 0x1.dac29p+8
check 1080 258c956b257903bd
check 1140 b567e9664ef7dcf8
event 1143 move 7 0x1.d7p+8 0x1.dac29p+8
event 1144 move 7 0x1.bep+8 0x1.dac29p+8
event 1145 move 7 0x1.a5p+8 0x1.dac29p+8
event 1146 move 7 0x1.8cp+8 0x1.dac29p+8
event 1147 move 7 0x1.73p+8 0x1.dac29p+8
event 1148 move 7 0x1.5ap+8 0x1.dac29p+8
event 1149 move 7 0x1.41p+8 0x1.dac29p+8
event 1150 move 7 0x1.28p+8 0x1.dac29p+8
event 1151 move 7 0x1.0fp+8 0x1.dac29p+8
event 1152 move 7 0x1.1p+8 0x1.dac29p+8
event 1155 move 7 0x1.18p+8 0x1.dac29p+8
event 1160 move 7 0x1.2p+8 0x1.dac29p+8
event 1162 move 7 0x1.39p+8 0x1.dac29p+8
event 1163 move 7 0x1.52p+8 0x1.dac29p+8
event 1164 move 7 0x1.6p+8 0x1.dac29p+8
event 1165 move 7 0x1.68p+8 0x1.dac29p+8
event 1167 move 7 0x1.7p+8 0x1.dac29p+8
event 1168 move 7 0x1.78p+8 0x1.dac29p+8
event 1170 move 7 0x1.7p+8 0x1.dac29p+8
event 1171 move 7 0x1.68p+8 0x1.dac29p+8
event 1174 move 7 0x1.6p+8 0x1.dac29p+8
event 1177 move 7 0x1.58p+8 0x1.dac29p+8
event 1186 move 7 0x1.5p+8 0x1.dac29p+8
check 1200 377428a7d2254740
check 1260 ed6beef8cb30c003
event 1275 move 7 0x1.58p+8 0x1.dac29p+8
check 1320 d87ed3e000938229
event 1336 move 7 0x1.68p+8 0x1.dac29p+8
event 1372 move 7 0x1.4fp+8 0x1.dac29p+8
event 1373 move 7 0x1.36p+8 0x1.dac29p+8
event 1374 move 7 0x1.1dp+8 0x1.dac29p+8
event 1375 move 7 0x1.04p+8 0x1.dac29p+8
event 1376 move 7 0x1.fp+7 0x1.dac29p+8
check 1380 27bf3e776e6bc0de
event 1411 move 7 0x1p+8 0x1.dac29p+8
check 1440 efa1c17b10f42c95
event 1471 move 7 0x1.19p+8 0x1.dac29p+8
event 1472 move 7 0x1.32p+8 0x1.dac29p+8
event 1473 move 7 0x1.4bp+8 0x1.dac29p+8
event 1474 move 7 0x1.64p+8 0x1.dac29p+8
event 1475 move 7 0x1.7dp+8 0x1.dac29p+8
event 1476 move 7 0x1.96p+8 0x1.dac29p+8
event 1477 move 7 0x1.afp+8 0x1.dac29p+8
event 1478 move 7 0x1.c8p+8 0x1.dac29p+8
event 1479 move 7 0x1.e1p+8 0x1.dac29p+8
event 1480 move 7 0x1.e8p+8 0x1.dac29p+8
event 1486 move 7 0x1.cfp+8 0x1.dac29p+8
event 1487 move 7 0x1.cp+8 0x1.dac29p+8
event 1490 move 7 0x1.b8p+8 0x1.dac29p+8
event 1491 move 7 0x1.bp+8 0x1.dac29p+8
event 1492 move 7 0x1.a8p+8 0x1.dac29p+8
event 1493 move 7 0x1.98p+8 0x1.dac29p+8
event 1494 move 7 0x1.b1p+8 0x1.dac29p+8
event 1495 move 7 0x1.cp+8 0x1.dac29p+8
check 1500 e5272be442d4ae24
event 1505 move 7 0x1.c8p+8 0x1.dac29p+8
event 1506 move 7 0x1.cp+8 0x1.dac29p+8
event 1512 move 7 0x1.b8p+8 0x1.dac29p+8
event 1524 move 7 0x1.d1p+8 0x1.dac29p+8
event 1525 move 7 0x1.ep+8 0x1.dac29p+8
event 1539 move 7 0x1.c7p+8 0x1.dac29p+8
event 1540 move 7 0x1.aep+8 0x1.dac29p+8
event 1541 move 7 0x1.95p+8 0x1.dac29p+8
event 1542 move 7 0x1.9p+8 0x1.dac29p+8
event 1552 move 7 0x1.77p+8 0x1.dac29p+8
event 1553 move 7 0x1.5ep+8 0x1.dac29p+8
event 1554 move 7 0x1.45p+8 0x1.dac29p+8
event 1555 move 7 0x1.2cp+8 0x1.dac29p+8
event 1556 move 7 0x1.13p+8 0x1.dac29p+8
event 1557 move 7 0x1.f4p+7 0x1.dac29p+8
event 1558 move 7 0x1.fp+7 0x1.dac29p+8
check 1560 fdda8ce8b7a34821
event 1563 move 7 0x1p+8 0x1.dac29p+8
event 1566 move 7 0x1.08p+8 0x1.dac29p+8
event 1571 move 7 0x1.1p+8 0x1.dac29p+8
event 1580 move 7 0x1.18p+8 0x1.dac29p+8
check 1620 734bfce35e5f4fef
event 1650 move 7 0x1.2p+8 0x1.dac29p+8
event 1654 move 7 0x1.28p+8 0x1.dac29p+8
event 1659 move 7 0x1.3p+8 0x1.dac29p+8
event 1668 move 7 0x1.38p+8 0x1.dac29p+8
event 1671 move 7 0x1.51p+8 0x1.dac29p+8
event 1672 move 7 0x1.58p+8 0x1.dac29p+8
check 1680 5484226421eef807
event 1713 down 8 0x1.18p+6 0x1.18p+6
event 1714 up 8 0x1.18p+6 0x1.18p+6
check 1740 2296791881093421
event 1763 move 7 0x1.71p+8 0x1.dac29p+8
event 1764 move 7 0x1.8ap+8 0x1.dac29p+8
event 1765 move 7 0x1.a3p+8 0x1.dac29p+8
event 1766 move 7 0x1.bcp+8 0x1.dac29p+8
event 1767 move 7 0x1.d5p+8 0x1.dac29p+8
event 1768 move 7 0x1.e8p+8 0x1.dac29p+8
event 1770 move 7 0x1.cfp+8 0x1.dac29p+8
event 1771 move 7 0x1.b6p+8 0x1.dac29p+8
event 1772 move 7 0x1.9dp+8 0x1.dac29p+8
event 1773 move 7 0x1.98p+8 0x1.dac29p+8
event 1774 move 7 0x1.9p+8 0x1.dac29p+8
event 1776 move 7 0x1.88p+8 0x1.dac29p+8
event 1779 move 7 0x1.8p+8 0x1.dac29p+8
event 1783 move 7 0x1.78p+8 0x1.dac29p+8
event 1789 move 7 0x1.7p+8 0x1.dac29p+8
check 1800 c862b54d12f4af45
event 1818 move 7 0x1.57p+8 0x1.dac29p+8
event 1819 move 7 0x1.3ep+8 0x1.dac29p+8
event 1820 move 7 0x1.25p+8 0x1.dac29p+8
event 1821 move 7 0x1.18p+8 0x1.dac29p+8
event 1839 move 7 0x1.31p+8 0x1.dac29p+8
event 1840 move 7 0x1.38p+8 0x1.dac29p+8
event 1845 move 7 0x1.51p+8 0x1.dac29p+8
event 1846 move 7 0x1.6ap+8 0x1.dac29p+8
event 1847 move 7 0x1.83p+8 0x1.dac29p+8
event 1848 move 7 0x1.9cp+8 0x1.dac29p+8
event 1849 move 7 0x1.b5p+8 0x1.dac29p+8
event 1850 move 7 0x1.c8p+8 0x1.dac29p+8
event 1852 move 7 0x1.cp+8 0x1.dac29p+8
event 1853 move 7 0x1.b8p+8 0x1.dac29p+8
event 1854 move 7 0x1.bp+8 0x1.dac29p+8
event 1855 move 7 0x1.a8p+8 0x1.dac29p+8
event 1858 move 7 0x1.ap+8 0x1.dac29p+8
check 1860 344a75291e1c0810
event 1863 move 7 0x1.b9p+8 0x1.dac29p+8
event 1864 move 7 0x1.dp+8 0x1.dac29p+8
event 1913 move 7 0x1.d8p+8 0x1.dac29p+8
check 1920 63b12f037ec37a71
event 1922 move 7 0x1.ep+8 0x1.dac29p+8
event 1938 move 7 0x1.d8p+8 0x1.dac29p+8
event 1955 move 7 0x1.dp+8 0x1.dac29p+8
event 1961 move 7 0x1.b7p+8 0x1.dac29p+8
event 1962 move 7 0x1.9ep+8 0x1.dac29p+8
event 1963 move 7 0x1.85p+8 0x1.dac29p+8
event 1964 move 7 0x1.6cp+8 0x1.dac29p+8
event 1965 move 7 0x1.53p+8 0x1.dac29p+8
event 1966 move 7 0x1.3ap+8 0x1.dac29p+8
event 1967 move 7 0x1.21p+8 0x1.dac29p+8
event 1968 move 7 0x1.08p+8 0x1.dac29p+8
event 1975 move 7 0x1.1p+8 0x1.dac29p+8
event 1980 move 7 0x1.08p+8 0x1.dac29p+8
check 1980 3f6e812f5507c069
event 1999 move 7 0x1.21p+8 0x1.dac29p+8
event 2000 move 7 0x1.28p+8 0x1.dac29p+8
event 2019 move 7 0x1.0fp+8 0x1.dac29p+8
event 2020 move 7 0x1.ecp+7 0x1.dac29p+8
event 2021 move 7 0x1.bap+7 0x1.dac29p+8
event 2022 move 7 0x1.88p+7 0x1.dac29p+8
event 2023 move 7 0x1.56p+7 0x1.dac29p+8
event 2024 move 7 0x1.24p+7 0x1.dac29p+8
event 2025 move 7 0x1.2p+7 0x1.dac29p+8
event 2039 move 7 0x1.52p+7 0x1.dac29p+8
event 2040 up 7 0x1.52p+7 0x1.dac29p+8
check 2040 d2fdf863e9194fa7
check 2100 d4ed89b336d6e72d
check 2160 fbce458b37f0ab91
event 2175 down 8 0x1.8p+8 0x1.cp+8
event 2176 up 8 0x1.8p+8 0x1.cp+8
event 2189 down 7 0x1.8p+8 0x1.1cp+9
event 2189 move 7 0x1.99p+8 0x1.1cp+9
event 2190 move 7 0x1.b2p+8 0x1.1cp+9
event 2191 move 7 0x1.cbp+8 0x1.1cp+9
event 2192 move 7 0x1.e4p+8 0x1.1cp+9
event 2193 move 7 0x1.fdp+8 0x1.1cp+9
event 2194 move 7 0x1.0bp+9 0x1.1cp+9
event 2195 move 7 0x1.0b8p+9 0x1.1cp+9
event 2220 move 7 0x1.18p+9 0x1.1cp+9
check 2220 f4cd43c0991077ad
event 2221 move 7 0x1.248p+9 0x1.1cp+9
event 2222 move 7 0x1.31p+9 0x1.1cp+9
event 2223 move 7 0x1.378p+9 0x1.1cp+9
event 2224 move 7 0x1.2bp+9 0x1.1cp+9
event 2225 move 7 0x1.1e8p+9 0x1.1cp+9
event 2226 move 7 0x1.138p+9 0x1.1cp+9
event 2227 move 7 0x1.1b8p+9 0x1.1cp+9
event 2228 move 7 0x1.0fp+9 0x1.1cp+9
event 2229 move 7 0x1.028p+9 0x1.1cp+9
event 2230 move 7 0x1.038p+9 0x1.1cp+9
event 2231 move 7 0x1.078p+9 0x1.1cp+9
event 2232 move 7 0x1.14p+9 0x1.1cp+9
event 2233 move 7 0x1.208p+9 0x1.1cp+9
event 2234 move 7 0x1.2dp+9 0x1.1cp+9
event 2235 move 7 0x1.398p+9 0x1.1cp+9
event 2236 move 7 0x1.46p+9 0x1.1cp+9
event 2237 up 7 0x1.46p+9 0x1.1cp+9
event 2237 down 7 0x1.8p+8 0x1.1cp+9
event 2237 move 7 0x1.99p+8 0x1.1cp+9
event 2238 move 7 0x1.9bp+8 0x1.1cp+9
event 2242 move 7 0x1.82p+8 0x1.1cp+9
event 2243 move 7 0x1.69p+8 0x1.1cp+9
event 2244 move 7 0x1.53p+8 0x1.1cp+9
event 2245 move 7 0x1.4bp+8 0x1.1cp+9
event 2246 down 8 0x1.18p+6 0x1.18p+6
event 2247 up 8 0x1.18p+6 0x1.18p+6
event 2248 move 7 0x1.43p+8 0x1.1cp+9
event 2255 move 7 0x1.5cp+8 0x1.1cp+9
event 2256 move 7 0x1.75p+8 0x1.1cp+9
event 2257 move 7 0x1.8ep+8 0x1.1cp+9
event 2258 move 7 0x1.a7p+8 0x1.1cp+9
event 2259 move 7 0x1.cp+8 0x1.1cp+9
event 2260 move 7 0x1.d9p+8 0x1.1cp+9
event 2261 move 7 0x1.f2p+8 0x1.1cp+9
event 2262 move 7 0x1.058p+9 0x1.1cp+9
event 2263 move 7 0x1.12p+9 0x1.1cp+9
event 2264 move 7 0x1.198p+9 0x1.1cp+9
check 2280 b8bd2988b346d335
event 2307 move 7 0x1.158p+9 0x1.1cp+9
event 2309 move 7 0x1.118p+9 0x1.1cp+9
event 2311 move 7 0x1.0d8p+9 0x1.1cp+9
event 2313 move 7 0x1.098p+9 0x1.1cp+9
event 2316 move 7 0x1.058p+9 0x1.1cp+9
event 2320 move 7 0x1.018p+9 0x1.1cp+9
event 2324 move 7 0x1.fbp+8 0x1.1cp+9
event 2330 move 7 0x1.f3p+8 0x1.1cp+9
event 2340 move 7 0x1.dap+8 0x1.1cp+9
check 2340 b031830bc237bf0a
event 2341 move 7 0x1.c1p+8 0x1.1cp+9
event 2342 move 7 0x1.a8p+8 0x1.1cp+9
event 2343 move 7 0x1.8fp+8 0x1.1cp+9
event 2344 move 7 0x1.76p+8 0x1.1cp+9
event 2345 move 7 0x1.6bp+8 0x1.1cp+9
event 2348 move 7 0x1.84p+8 0x1.1cp+9
event 2349 move 7 0x1.93p+8 0x1.1cp+9
event 2354 move 7 0x1.acp+8 0x1.1cp+9
event 2355 move 7 0x1.bbp+8 0x1.1cp+9
check 2400 fad8e53a63bfe8b5
check 2460 81f8bba6db6c81ed
event 2481 move 7 0x1.a2p+8 0x1.1cp+9
event 2482 move 7 0x1.89p+8 0x1.1cp+9
event 2483 move 7 0x1.7p+8 0x1.1cp+9
event 2484 move 7 0x1.57p+8 0x1.1cp+9
event 2485 move 7 0x1.3ep+8 0x1.1cp+9
event 2486 move 7 0x1.25p+8 0x1.1cp+9
event 2487 move 7 0x1.0cp+8 0x1.1cp+9
event 2488 move 7 0x1.e6p+7 0x1.1cp+9
event 2489 move 7 0x1.b4p+7 0x1.1cp+9
event 2490 move 7 0x1.96p+7 0x1.1cp+9
event 2496 move 7 0x1.a6p+7 0x1.1cp+9
event 2499 move 7 0x1.b6p+7 0x1.1cp+9
event 2504 move 7 0x1.c6p+7 0x1.1cp+9
event 2519 move 7 0x1.d6p+7 0x1.1cp+9
check 2520 7a6553423a4941c2
end 2520
