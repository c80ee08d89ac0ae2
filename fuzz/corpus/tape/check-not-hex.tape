vantaflux-tape 2
check 60 zz
end 1
