vantaflux-tape 1
program 0.1.0
seed 9
clock 9.000
window 768 1136
lang en
round -1
saved is_first_to_fighter_scene=false
saved user_coin_counts=9000
check 60 fbc0f5202ee53d36
check 120 c7d950fc57cf6c9e
event 138 down 8 0x1.58p+9 0x1.8ep+8
event 139 up 8 0x1.58p+9 0x1.8ep+8
check 180 14c5340b7f5e3ec5
event 185 down 8 0x1.8p+8 0x1.26p+7
event 186 up 8 0x1.8p+8 0x1.26p+7
check 240 968934f94e4f60b7
check 300 b793406c2b668f38
check 360 1accc6c86eddcfce
check 420 acd583d284bc2f69
check 480 d3faee0212e5982e
event 497 down 8 0x1.648p+9 0x1.0dcp+10
event 498 up 8 0x1.648p+9 0x1.0dcp+10
check 540 6f4661de7f6ff86e
event 544 down 8 0x1.58p+7 0x1.9p+7
event 545 up 8 0x1.58p+7 0x1.9p+7
check 600 50ea6edf0d353ead
event 607 down 8 0x1.f6p+8 0x1.74p+9
event 608 up 8 0x1.f6p+8 0x1.74p+9
event 627 down 8 0x1.f6p+8 0x1.74p+9
event 628 up 8 0x1.f6p+8 0x1.74p+9
event 647 down 8 0x1.2c8p+9 0x1.4cp+9
event 648 up 8 0x1.2c8p+9 0x1.4cp+9
check 660 22e144db06beacf9
check 720 b8ddf1f82b47047f
check 780 82d5c4ceca90b2dd
check 840 5a5e58fd2afd6098
event 890 down 7 0x1.8p+8 0x1.1cp+9
event 890 move 7 0x1.8p+8 0x1.0f8p+9
event 891 move 7 0x1.8p+8 0x1.03p+9
event 892 move 7 0x1.8p+8 0x1.edp+8
event 893 move 7 0x1.8p+8 0x1.dac29p+8
check 900 e52684200bac0098
check 960 e0c170039dfa032a
check 1020 fe07eb73b7998a36
event 1063 move 7 0x1.67p+8 0x1.dac29p+8
event 1064 move 7 0x1.4ep+8 0x1.dac29p+8
event 1065 move 7 0x1.35p+8 0x1.dac29p+8
event 1066 move 7 0x1.1cp+8 0x1.dac29p+8
event 1067 move 7 0x1.03p+8 0x1.dac29p+8
event 1068 move 7 0x1.d4p+7 0x1.dac29p+8
event 1069 move 7 0x1.a2p+7 0x1.dac29p+8
event 1069 down 8 0x1.18p+6 0x1.18p+6
event 1070 up 8 0x1.18p+6 0x1.18p+6
event 1070 move 7 0x1.7p+7 0x1.dac29p+8
event 1071 move 7 0x1.5p+7 0x1.dac29p+8
check 1080 4f7a27aa2f0d4617
check 1140 48a85d4222e71674
event 1144 move 7 0x1.82p+7 0x1.dac29p+8
event 1145 move 7 0x1.b4p+7 0x1.dac29p+8
event 1146 move 7 0x1.e6p+7 0x1.dac29p+8
event 1147 move 7 0x1.0cp+8 0x1.dac29p+8
event 1148 move 7 0x1.25p+8 0x1.dac29p+8
event 1149 move 7 0x1.3ep+8 0x1.dac29p+8
event 1150 move 7 0x1.57p+8 0x1.dac29p+8
event 1151 move 7 0x1.7p+8 0x1.dac29p+8
event 1152 move 7 0x1.89p+8 0x1.dac29p+8
event 1153 move 7 0x1.a2p+8 0x1.dac29p+8
event 1154 move 7 0x1.bbp+8 0x1.dac29p+8
event 1155 move 7 0x1.d4p+8 0x1.dac29p+8
event 1156 move 7 0x1.e8p+8 0x1.dac29p+8
event 1164 move 7 0x1.cfp+8 0x1.dac29p+8
event 1165 move 7 0x1.cp+8 0x1.dac29p+8
check 1200 8846c36084221ec7
end 1200
