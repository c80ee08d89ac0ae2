vantaflux-tape 1
program 0.1.0
seed 7
clock 7.000
window 768 1136
lang en
round -1
check 60 f86d568c90082eba
check 120 d9fa15060a1748ba
event 138 down 8 0x1.58p+7 0x1.9p+7
event 139 up 8 0x1.58p+7 0x1.9p+7
check 180 5343d50ae4587781
event 186 down 8 0x1.f6p+8 0x1.74p+9
event 187 up 8 0x1.f6p+8 0x1.74p+9
event 233 down 8 0x1.2c8p+9 0x1.4cp+9
event 234 up 8 0x1.2c8p+9 0x1.4cp+9
check 240 ceffbf82d1174e1b
check 300 c124a234d9230ce6
check 360 5f32cc06bdd8b624
end 360
