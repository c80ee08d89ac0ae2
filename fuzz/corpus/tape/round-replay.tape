vantaflux-tape 2
program 0.1.0
seed 0
clock 8.900
window 768 1136
lang en
round 0
midrun 0x1.1ccccccccccep+3 00000005330e
saved in_use_fighter_index=1
event 3 down 7 384 568
m 0 7 384 543.5
m 2 7 383.51562 500
event 9 clock 0x1.2p+5
event 9 up 7 383.51562 500
check 60 0123456789abcdef
end 61
