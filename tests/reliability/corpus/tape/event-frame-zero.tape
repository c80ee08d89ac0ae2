vantaflux-tape 2
check 60 1
event 0 down 0 0x1p+1 0x1p+1
end 61
